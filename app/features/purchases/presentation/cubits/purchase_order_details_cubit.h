#pragma once

#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/widgets/order_line_row.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PurchasesRepository;

struct PurchaseOrderDetailsState
{
    std::optional<PurchaseOrder> order;
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    ActionStatus::Value cancelStatus = ActionStatus::Initial;
    QString loadErrorMessage;   // why the last load failed, in the language shown
    QString cancelErrorMessage; // why the last cancel failed, in the language shown

    bool operator==(const PurchaseOrderDetailsState &) const = default;
};

// One event of an order's timeline. Roles: caption, dateText (local time), description.
struct TimelineRow
{
    PurchaseOrderTimelineEvent event;
    int index = 0;

    QString key() const { return QString::number(index); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TimelineRow &) const = default;
};

// The purchase order details screen: the order with its figures, and its cancel. A reload keeps
// the order shown until the new one arrives; only the newest load's answer is shown. Receiving
// is offered while units are pending on an ordered or partly received order, cancelling for an
// ordered or partly received one; an order whose status is unknown offers neither.
class PurchaseOrderDetailsCubit : public StateHolderBase(Cubit<PurchaseOrderDetailsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY stateChanged)
    // The cancel: Success once the service took it and the order was read again.
    Q_PROPERTY(ActionStatus::Value cancelStatus READ cancelStatus NOTIFY stateChanged)
    Q_PROPERTY(QString cancelErrorMessage READ cancelErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString poNumber READ poNumber NOTIFY shownTextsChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY shownTextsChanged)
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY shownTextsChanged)
    Q_PROPERTY(QString supplierName READ supplierName NOTIFY stateChanged)
    Q_PROPERTY(QString supplierId READ supplierId NOTIFY stateChanged)
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY shownTextsChanged)
    Q_PROPERTY(QString receivedCounterText READ receivedCounterText NOTIFY stateChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY stateChanged)
    Q_PROPERTY(QString taxText READ taxText NOTIFY stateChanged)
    Q_PROPERTY(QString discountText READ discountText NOTIFY stateChanged)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY stateChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY stateChanged)
    Q_PROPERTY(QString itemsReceivedText READ itemsReceivedText NOTIFY shownTextsChanged)
    Q_PROPERTY(QString unitsPendingText READ unitsPendingText NOTIFY shownTextsChanged)
    Q_PROPERTY(bool canReceive READ canReceive NOTIFY stateChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *lines READ lines CONSTANT)       // OrderLineRow
    Q_PROPERTY(KeyedListModel *timeline READ timeline CONSTANT) // TimelineRow

public:
    // Takes its repository from the registry.
    explicit PurchaseOrderDetailsCubit(QObject *parent = nullptr);
    explicit PurchaseOrderDetailsCubit(std::shared_ptr<PurchasesRepository> repository,
                                       QObject *parent = nullptr);
    ~PurchaseOrderDetailsCubit() override;

    Q_INVOKABLE void load(const QString &orderId);
    QCoro::Task<void> loadDetails(QString orderId);
    Q_INVOKABLE void refresh();
    // Cancels the order shown; true when the service took it. The order is read again after.
    Q_INVOKABLE void cancel();
    QCoro::Task<bool> cancelOrder();

    bool hasOrder() const { return state().order.has_value(); }
    ActionStatus::Value loadStatus() const { return state().loadStatus; }
    ActionStatus::Value cancelStatus() const { return state().cancelStatus; }
    QString cancelErrorMessage() const { return state().cancelErrorMessage; }
    QString loadErrorMessage() const { return state().loadErrorMessage; }
    QString poNumber() const;
    // The order's date; "Loading…" until the order is read, nothing when it could not be.
    QString dateText() const;
    QString statusName() const;
    QString statusText() const;
    QString supplierName() const;
    QString supplierId() const;
    QString itemCountText() const;
    QString receivedCounterText() const;
    QString subtotalText() const;
    QString taxText() const;
    QString discountText() const;
    QString grandTotalText() const;
    double progress() const { return stats().progress(); }
    QString percentText() const;
    bool complete() const { return stats().complete(); }
    QString itemsReceivedText() const;
    QString unitsPendingText() const;
    bool canReceive() const;
    bool canCancel() const;
    ListModel<OrderLineRow> *lines() const { return m_lines; }
    ListModel<TimelineRow> *timeline() const { return m_timeline; }

private:
    PurchaseOrderFulfillmentStats stats() const;
    PurchaseOrder shown() const { return state().order.value_or(PurchaseOrder()); }

    std::shared_ptr<PurchasesRepository> m_repository;
    ListModel<OrderLineRow> *m_lines = nullptr;
    ListModel<TimelineRow> *m_timeline = nullptr;
    RequestGeneration m_loads;
    QString m_lastId;
};
