#pragma once

#include "features/pos/domain/entities/delivery_order.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PosRepository;

struct DeliveryOrderDetailState
{
    std::optional<DeliveryOrder> order;
    ActionStatus::Value status = ActionStatus::Initial; // of the load
    QString errorMessage;
    // The change sent last: marked delivered (`delivering`) or cancelled.
    ActionStatus::Value changeStatus = ActionStatus::Initial;
    QString changeErrorMessage;
    bool delivering = false;

    bool operator==(const DeliveryOrderDetailState &) const = default;
};

// One ordered line as the detail shows it. Roles: name, priceText ("₹120/kg"), quantityText
// ("×2"), totalText.
struct DeliveryOrderItemRow
{
    DeliveryOrderItem item;
    int index = 0;

    QString key() const { return QString::number(index); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const DeliveryOrderItemRow &) const = default;
};

// One delivery order of the active shop, read once, with its two changes: marked delivered or
// cancelled, each sent once at a time. A change that went through tells the open order lists
// and the screen closes; a failed one keeps the order as shown and the view tells why.
class DeliveryOrderDetailCubit : public StateHolderBase(Cubit<DeliveryOrderDetailState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged) // of the load
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value changeStatus READ changeStatus NOTIFY stateChanged)
    Q_PROPERTY(QString changeErrorMessage READ changeErrorMessage NOTIFY stateChanged)
    // The toast of a change that went through: the delivered one's; a cancel has none.
    Q_PROPERTY(QString changeSuccessText READ changeSuccessText NOTIFY stateChanged)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY stateChanged)
    Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY stateChanged)
    Q_PROPERTY(QString dateTime READ dateTime NOTIFY stateChanged)
    Q_PROPERTY(QString orderStatus READ orderStatus NOTIFY stateChanged) // "pending", ...
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY stateChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY stateChanged)
    Q_PROPERTY(QString customerPhone READ customerPhone NOTIFY stateChanged)
    Q_PROPERTY(QString customerAddress READ customerAddress NOTIFY stateChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY stateChanged)
    Q_PROPERTY(QColor avatarColor READ avatarColor NOTIFY stateChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *items READ items CONSTANT) // DeliveryOrderItemRow
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY stateChanged)
    Q_PROPERTY(QString gstText READ gstText NOTIFY stateChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
    Q_PROPERTY(QString advanceText READ advanceText NOTIFY stateChanged) // empty when 0

public:
    // Takes the order layer from the registry.
    explicit DeliveryOrderDetailCubit(QObject *parent = nullptr);
    explicit DeliveryOrderDetailCubit(std::shared_ptr<PosRepository> repository,
                                      QObject *parent = nullptr);
    ~DeliveryOrderDetailCubit() override;

    Q_INVOKABLE void load(const QString &id);
    QCoro::Task<void> loadOrder(QString id);
    Q_INVOKABLE void markDelivered();
    Q_INVOKABLE void cancelOrder();
    QCoro::Task<bool> markDeliveredNow();
    QCoro::Task<bool> cancelOrderNow();

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    ActionStatus::Value changeStatus() const { return state().changeStatus; }
    QString changeErrorMessage() const { return state().changeErrorMessage; }
    QString changeSuccessText() const;
    bool hasOrder() const { return state().order.has_value(); }
    QString orderNumber() const;
    QString dateTime() const;
    QString orderStatus() const;
    bool isOpen() const;
    QString customerName() const;
    QString customerPhone() const;
    QString customerAddress() const;
    QString initials() const;
    QColor avatarColor() const;
    int itemCount() const;
    ListModel<DeliveryOrderItemRow> *items() const { return m_items; }
    QString subtotalText() const;
    QString gstText() const;
    QString totalText() const;
    QString advanceText() const;

private:
    QCoro::Task<bool> submit(bool deliver);

    std::shared_ptr<PosRepository> m_repository;
    ListModel<DeliveryOrderItemRow> *m_items = nullptr;
};
