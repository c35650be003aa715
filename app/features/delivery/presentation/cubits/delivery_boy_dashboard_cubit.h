#pragma once

#include "features/delivery/domain/entities/delivery_boy_dashboard_stats.h"
#include "features/delivery/presentation/widgets/delivery_order_row.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AuthStatusCubit;
class DeliveryRepository;

struct DeliveryBoyDashboardState
{
    ActionStatus::Value status = ActionStatus::Initial;        // of the load
    ActionStatus::Value refreshStatus = ActionStatus::Initial; // of a load asked as a refresh
    QString errorMessage;
    // The last pick or deliver, and the text of its success.
    ActionStatus::Value actionStatus = ActionStatus::Initial;
    QString actionErrorMessage;
    QString actionSuccessText;
    std::optional<DeliveryBoyDashboardStats> stats;
    QString search; // filters the orders waiting for pick-up, as typed

    bool operator==(const DeliveryBoyDashboardState &) const = default;
};

// The home of a member of the delivery staff: their shop's delivery orders waiting for pick-up
// (searchable on the loaded orders), their own in progress and their newest delivered ones.
// Loads follow the newest request. A pick or a deliver runs once at a time; each reads the
// orders again when it went through; after a failure the lists keep what they showed. The member
// and the shop are the signed-in user's; without a shop nothing is asked and the load fails with
// the "no shop selected" text.
class DeliveryBoyDashboardCubit : public StateHolderBase(Cubit<DeliveryBoyDashboardState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged) // of the load
    Q_PROPERTY(ActionStatus::Value refreshStatus READ refreshStatus NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value actionStatus READ actionStatus NOTIFY stateChanged)
    Q_PROPERTY(QString actionErrorMessage READ actionErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString actionSuccessText READ actionSuccessText NOTIFY stateChanged)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY stateChanged)
    // "--" without stats.
    Q_PROPERTY(QString pendingPickupText READ pendingPickupText NOTIFY stateChanged)
    Q_PROPERTY(QString activeText READ activeText NOTIFY stateChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY stateChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY stateChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *activeOrders READ activeOrders CONSTANT) // DeliveryOrderRow
    Q_PROPERTY(KeyedListModel *pickupOrders READ pickupOrders CONSTANT) // after the search
    Q_PROPERTY(KeyedListModel *recentOrders READ recentOrders CONSTANT) // DeliveryOrderRow
    Q_PROPERTY(QString userName READ userName NOTIFY sessionChanged)
    Q_PROPERTY(QString shopName READ shopName NOTIFY sessionChanged)

public:
    // Takes its repository and the session from the registry.
    explicit DeliveryBoyDashboardCubit(QObject *parent = nullptr);
    DeliveryBoyDashboardCubit(std::shared_ptr<DeliveryRepository> repository,
                              AuthStatusCubit *session, QObject *parent = nullptr);
    ~DeliveryBoyDashboardCubit() override;

    Q_INVOKABLE void loadDashboard();
    Q_INVOKABLE void refresh();
    QCoro::Task<void> load(bool refresh);
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void pickOrder(const QString &orderId, const QString &orderNumber);
    Q_INVOKABLE void deliverOrder(const QString &orderId, const QString &orderNumber);
    QCoro::Task<bool> pickOrderNow(QString orderId, QString orderNumber);
    QCoro::Task<bool> deliverOrderNow(QString orderId, QString orderNumber);

    ActionStatus::Value status() const { return state().status; }
    ActionStatus::Value refreshStatus() const { return state().refreshStatus; }
    QString errorMessage() const { return state().errorMessage; }
    ActionStatus::Value actionStatus() const { return state().actionStatus; }
    QString actionErrorMessage() const { return state().actionErrorMessage; }
    QString actionSuccessText() const { return state().actionSuccessText; }
    bool hasStats() const { return state().stats.has_value(); }
    QString pendingPickupText() const;
    QString activeText() const;
    QString completedText() const;
    int activeCount() const;
    int completedCount() const;
    ListModel<DeliveryOrderRow> *activeOrders() const { return m_active; }
    ListModel<DeliveryOrderRow> *pickupOrders() const { return m_pickup; }
    ListModel<DeliveryOrderRow> *recentOrders() const { return m_recent; }
    QString userName() const;
    QString shopName() const;

    // The pick-up orders whose customer name, phone or number holds the trimmed text, case
    // ignored; all of them for a blank text.
    static QList<DeliveryOrder> matchingPickups(const QList<DeliveryOrder> &orders,
                                                const QString &search);

signals:
    void sessionChanged();

private:
    enum class Action { pick, deliver };
    QCoro::Task<bool> act(Action action, QString orderId, QString orderNumber);
    void showRows(const DeliveryBoyDashboardState &shown);

    std::shared_ptr<DeliveryRepository> m_repository;
    AuthStatusCubit *m_session = nullptr;
    RequestGeneration m_generation;
    QMetaObject::Connection m_changes;
    bool m_announcing = false;
    ListModel<DeliveryOrderRow> *m_active = nullptr;
    ListModel<DeliveryOrderRow> *m_pickup = nullptr;
    ListModel<DeliveryOrderRow> *m_recent = nullptr;
};
