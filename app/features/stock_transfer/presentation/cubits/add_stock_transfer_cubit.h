#pragma once

#include "features/shops/domain/entities/shop.h"
#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "features/stock_transfer/presentation/widgets/transfer_line_row.h"
#include "platform/state/action_status.h"
#include "platform/state/choice_option.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ShopsRepository;

// The new-transfer form: the two shops, the lines (at most one per product, in the order they
// were first added) and the note, and the submission of the transfer.
struct AddStockTransferState
{
    std::optional<QString> fromShopId;
    std::optional<QString> fromShopName;
    std::optional<QString> toShopId;
    std::optional<QString> toShopName;
    QList<TransferItem> items;
    QString note;
    QList<Shop> shops;
    ActionStatus::Value shopsStatus = ActionStatus::Initial; // of the shops' load
    QString shopsErrorMessage;
    ActionStatus::Value status = ActionStatus::Initial; // of the submission
    QString errorMessage;
    // The form's checks: Failure once one refused something, with the last refusal's text;
    // `refusals` counts them, so the same refusal twice is told twice.
    ActionStatus::Value checkStatus = ActionStatus::Initial;
    QString checkErrorMessage;
    int refusals = 0;

    bool operator==(const AddStockTransferState &) const = default;
};

// The state holder the form, its product sheet and the review page share. A line's quantity
// never goes above the stock the source shop had when the product was picked; what the review
// sends is each line's quantity as the form showed it. A submit while one runs is ignored, and
// the same transfer sent again after a failure or a time-out carries the same sync id, which
// makes the service create it once. The view tells the refusals, the shops' load failure and
// the submission's outcome as toasts.
class AddStockTransferCubit : public StateHolderBase(Cubit<AddStockTransferState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *shopOptions READ shopOptions CONSTANT) // ChoiceOption: id, name
    Q_PROPERTY(ActionStatus::Value shopsStatus READ shopsStatus NOTIFY stateChanged)
    Q_PROPERTY(QString shopsErrorMessage READ shopsErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString fromShopId READ fromShopId NOTIFY stateChanged)
    Q_PROPERTY(QString toShopId READ toShopId NOTIFY stateChanged)
    Q_PROPERTY(QString fromShopName READ fromShopName NOTIFY stateChanged)
    Q_PROPERTY(QString toShopName READ toShopName NOTIFY stateChanged)
    Q_PROPERTY(FormModel *fields READ fields CONSTANT) // "note", as typed
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *lines READ lines CONSTANT) // TransferLineRow
    Q_PROPERTY(int lineCount READ lineCount NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value checkStatus READ checkStatus NOTIFY stateChanged)
    Q_PROPERTY(QString checkErrorMessage READ checkErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(int refusals READ refusals NOTIFY stateChanged)

public:
    // Takes its repositories from the registry.
    explicit AddStockTransferCubit(QObject *parent = nullptr);
    AddStockTransferCubit(std::shared_ptr<StockTransfersRepository> transfers,
                          std::shared_ptr<ShopsRepository> shops, QObject *parent = nullptr);

    QCoro::Task<void> loadShops();
    Q_INVOKABLE void start();

    // Appends the line, or adds its quantity to the line of the same product; refused above the
    // line's available stock. True when the form took it.
    bool addItem(const TransferItem &item);
    // Sets the line's quantity; refused above its available stock or at 0 and below.
    Q_INVOKABLE void updateItemQuantity(const QString &productId, double quantity);
    // A weighed line's typed quantity: a number above 0, else refused with a text.
    Q_INVOKABLE void updateItemQuantityText(const QString &productId, const QString &typed);
    Q_INVOKABLE void increase(const QString &productId);
    Q_INVOKABLE void decrease(const QString &productId);
    Q_INVOKABLE void removeItem(const QString &productId);
    Q_INVOKABLE void updateFromShop(const QString &shopId);
    Q_INVOKABLE void updateToShop(const QString &shopId);
    void updateNote(const QString &note);
    // True when a source shop is chosen, so products can be picked from it.
    Q_INVOKABLE bool checkForPicking();
    // The form's checks before the review: true when the review may open.
    Q_INVOKABLE bool checkForReview();
    Q_INVOKABLE void submitTransfer();
    QCoro::Task<void> submitTransferAsync();
    // Refuses what the user asked for with the text (the product sheet's checks too).
    void refuse(const QString &message);

    ListModel<ChoiceOption> *shopOptions() const { return m_shopOptions; }
    ActionStatus::Value shopsStatus() const { return state().shopsStatus; }
    QString shopsErrorMessage() const { return state().shopsErrorMessage; }
    QString fromShopId() const { return state().fromShopId.value_or(QString()); }
    QString toShopId() const { return state().toShopId.value_or(QString()); }
    QString fromShopName() const { return state().fromShopName.value_or(QString()); }
    QString toShopName() const { return state().toShopName.value_or(QString()); }
    QString note() const { return state().note; }
    FormModel *fields() const { return m_fields; }
    ListModel<TransferLineRow> *lines() const { return m_lines; }
    int lineCount() const { return int(state().items.size()); }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    ActionStatus::Value checkStatus() const { return state().checkStatus; }
    QString checkErrorMessage() const { return state().checkErrorMessage; }
    int refusals() const { return state().refusals; }

    static QString stockLimitText(double availableStock);

signals:
    // A typed quantity was refused: the line's field shows the line's quantity again.
    void quantityRefused(const QString &productId);

private:
    bool editable() const;
    std::optional<QString> shopName(const QString &shopId) const;
    const TransferItem *lineOf(const QString &productId) const;

    std::shared_ptr<StockTransfersRepository> m_transfers;
    std::shared_ptr<ShopsRepository> m_shops;
    ListModel<TransferLineRow> *m_lines = nullptr;
    ListModel<ChoiceOption> *m_shopOptions = nullptr;
    FormModel *m_fields = nullptr;
    // The transfer last sent: sent again unchanged, it keeps its local id and key.
    std::optional<StockTransfer> m_sent;
    // m_sent got no verdict: it may have been created, so every send keeps its key (the service
    // creates a retry of it once and refuses a changed one) until the service says the earlier
    // attempt went through.
    bool m_unsettled = false;
};
