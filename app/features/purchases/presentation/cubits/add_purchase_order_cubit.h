#pragma once

#include "core/widgets/date_selection.h"
#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/widgets/order_line_row.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PurchasesRepository;

// A new purchase order as it is written: its supplier, its lines (one per product) and the save.
struct AddPurchaseOrderState
{
    QString supplierId;
    QString supplierName;
    QList<PurchaseOrderItem> lines; // in the order products were first added
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown
    int refusals = 0;     // the form's own refusals, each told even with the same text

    bool operator==(const AddPurchaseOrderState &) const = default;
};

// The new purchase order form of the active shop. The order's sync id is made when the form
// opens and sent with every save of it, so a save retried after a time-out books one order; a
// save whose answer was lost says the order may have gone through. Once the service said an
// earlier save under the sync id went through, the next save is a new order with a new one. A
// second save while one runs is ignored. Quantities are sent as confirmed, never cut.
class AddPurchaseOrderCubit : public StateHolderBase(Cubit<AddPurchaseOrderState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString supplierId READ supplierId NOTIFY stateChanged)
    Q_PROPERTY(QString supplierName READ supplierName NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *lines READ lines CONSTANT) // OrderLineRow
    Q_PROPERTY(int lineCount READ lineCount NOTIFY stateChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY stateChanged)
    Q_PROPERTY(QString taxText READ taxText NOTIFY stateChanged)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY stateChanged)
    Q_PROPERTY(QString supplierError READ supplierError NOTIFY errorsChanged)
    Q_PROPERTY(QString itemsError READ itemsError NOTIFY errorsChanged)
    Q_PROPERTY(QString expectedDateText READ expectedDateText NOTIFY expectedAtChanged)
    Q_PROPERTY(QDate expectedDate READ expectedDate NOTIFY expectedAtChanged)
    Q_PROPERTY(QString notes MEMBER m_notes NOTIFY notesChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int refusals READ refusals NOTIFY stateChanged)

public:
    // Takes its repository from the registry.
    explicit AddPurchaseOrderCubit(QObject *parent = nullptr);
    explicit AddPurchaseOrderCubit(std::shared_ptr<PurchasesRepository> repository,
                                   QObject *parent = nullptr);
    ~AddPurchaseOrderCubit() override;

    Q_INVOKABLE void selectSupplier(const QString &id, const QString &name);
    // The supplier a route extra carries (a Supplier in a QVariant).
    Q_INVOKABLE void selectSupplierOf(const QVariant &supplier);
    // The products the order holds, for the product sheet's marks.
    Q_INVOKABLE QStringList productIds() const;
    // Adds the line, or adds its quantity to the line of the same product (the newest unit cost
    // and GST rate win).
    void addItem(const PurchaseOrderItem &item);
    // The line's quantity stepped by `step`; a step that would take it below 1 does nothing.
    Q_INVOKABLE void stepQuantity(const QString &productId, int step);
    Q_INVOKABLE void removeItem(const QString &productId);
    // The expected date at local midnight; a day outside 1 January 2000 … 1 January 2101 is
    // refused.
    Q_INVOKABLE void setExpectedDate(const QDate &date);
    // Starts `picker` at the expected date, with the days the form takes.
    Q_INVOKABLE void offerExpectedDate(DateSelection *picker) const;
    // The day `picker` holds becomes the expected date.
    Q_INVOKABLE void takeExpectedDate(const DateSelection *picker);
    Q_INVOKABLE void save();
    QCoro::Task<void> saveAsync();

    QString syncId() const { return m_syncId; }
    QDateTime expectedAt() const { return m_expectedAt; }
    QString supplierId() const { return state().supplierId; }
    QString supplierName() const { return state().supplierName; }
    ListModel<OrderLineRow> *lines() const { return m_lines; }
    int lineCount() const { return int(state().lines.size()); }
    double subtotal() const;
    double tax() const;
    QString subtotalText() const;
    QString taxText() const;
    QString grandTotalText() const;
    QString supplierError() const { return m_supplierError; }
    QString itemsError() const { return m_itemsError; }
    QString expectedDateText() const;
    QDate expectedDate() const { return m_expectedAt.date(); }
    bool saving() const { return state().status == ActionStatus::Loading; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    int refusals() const { return state().refusals; }

signals:
    void errorsChanged();
    void expectedAtChanged();
    void notesChanged();

private:
    void setLines(QList<PurchaseOrderItem> lines);
    void setErrors(QString supplier, QString items);

    std::shared_ptr<PurchasesRepository> m_repository;
    ListModel<OrderLineRow> *m_lines = nullptr;
    QString m_syncId;
    QDateTime m_expectedAt;
    QString m_notes;
    QString m_supplierError;
    QString m_itemsError;
};
