#pragma once

#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/cubits/purchase_order_details_cubit.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PurchasesRepository;

// One pending line of a receipt and the units that arrived on it.
struct ReceiveLine
{
    PurchaseOrderItem item;
    double pending = 0;  // as the order was read when the sheet opened
    double quantity = 0; // to receive, 0..pending
    QString error;       // why the last typed quantity was refused, in the language shown

    bool operator==(const ReceiveLine &) const = default;
};

// A line of the receive sheet, keyed by the order line. Roles: lineId, productName,
// orderedText, receivedText, pendingText, progress (received before this receipt, 0..1),
// quantity, quantityText, canDecrease, canIncrease, wholeUnits, error.
struct ReceiveLineRow
{
    ReceiveLine line;

    QString key() const { return line.item.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ReceiveLineRow &) const = default;
};

struct ReceivePurchaseOrderState
{
    QString orderId;
    QString poNumber;
    QList<ReceiveLine> lines; // the order's lines with units pending, in the order's order
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown
    // What the sheet says about the last receipt when its answer was lost or the order read
    // again after it changed what is pending; in the language shown.
    QString notice;
    int refusals = 0; // the sheet's own refusals, each told even with the same text

    bool operator==(const ReceivePurchaseOrderState &) const = default;
};

// The receive sheet of one order: each pending line takes 0 up to what is pending on it
// (fractions for goods sold by weight or measure, whole units otherwise), checked line by line.
// One receipt key is sent with every retry of the same quantities, so a receipt retried after a
// time-out is booked once; other quantities are another receipt with a key of its own. A receipt
// whose answer was lost keeps its key and quantities, also when the sheet is opened again, until
// the order has been read again: the sheet asks the details screen to read it and says the
// receipt may have gone through meanwhile. Read again, the order settles it: booked as sent
// ends the receipt as booked, unchanged lets it be sent again, anything else starts the sheet
// afresh from the order as it stands.
class ReceivePurchaseOrderCubit : public StateHolderBase(Cubit<ReceivePurchaseOrderState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *lines READ lines CONSTANT) // ReceiveLineRow
    Q_PROPERTY(QString poNumber READ poNumber NOTIFY stateChanged)
    Q_PROPERTY(int pendingLineCount READ pendingLineCount NOTIFY stateChanged)
    Q_PROPERTY(int linesWithQuantity READ linesWithQuantity NOTIFY stateChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY shownTextsChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int refusals READ refusals NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)

public:
    // Takes its repository from the registry.
    explicit ReceivePurchaseOrderCubit(QObject *parent = nullptr);
    explicit ReceivePurchaseOrderCubit(std::shared_ptr<PurchasesRepository> repository,
                                       QObject *parent = nullptr);
    ~ReceivePurchaseOrderCubit() override;

    // Starts a receipt of the order the details screen shows.
    Q_INVOKABLE void openFor(PurchaseOrderDetailsCubit *details);
    void open(const PurchaseOrder &order);

    // The line's quantity, held within 0 and its pending units.
    Q_INVOKABLE void setQuantity(const QString &lineId, double quantity);
    Q_INVOKABLE void stepQuantity(const QString &lineId, int step);
    // Typed text: a number the line takes, else the line keeps its quantity and says why.
    Q_INVOKABLE void enterQuantity(const QString &lineId, const QString &typed);
    Q_INVOKABLE void receiveAll(const QString &lineId);
    Q_INVOKABLE void receiveAllPending();
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitAsync();

    QString receiptKey() const { return m_receiptKey; }
    ListModel<ReceiveLineRow> *lines() const { return m_lines; }
    QString poNumber() const { return state().poNumber; }
    int pendingLineCount() const { return int(state().lines.size()); }
    int linesWithQuantity() const;
    double totalReceiving() const;
    QString summaryText() const;
    bool canSubmit() const { return !saving() && totalReceiving() > 0; }
    bool saving() const { return state().status == ActionStatus::Loading; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    int refusals() const { return state().refusals; }
    QString notice() const { return state().notice; }

private:
    using LineFigures = QMap<QString, double>; // by order line id

    void changeLine(const QString &lineId, const std::function<void(ReceiveLine &)> &change);
    void detailsChanged();
    void settleWith(const PurchaseOrder &order);
    void dropReceipt();

    std::shared_ptr<PurchasesRepository> m_repository;
    ListModel<ReceiveLineRow> *m_lines = nullptr;
    QPointer<PurchaseOrderDetailsCubit> m_details;
    QString m_receiptKey;
    QString m_keyOrderId;
    LineFigures m_keyQuantities;  // the quantities m_receiptKey was last sent with
    LineFigures m_keyReceived;    // what the order had received when they were sent
    LineFigures m_openedReceived; // what the order had received when the sheet opened
    bool m_unsettled = false;   // the key's receipt got no verdict and the order was not read since
    bool m_rereadAsked = false; // the details screen reads the order again for it
};
