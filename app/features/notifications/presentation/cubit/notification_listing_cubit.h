#pragma once

#include "features/notifications/presentation/cubit/notification_card.h"
#include "features/notifications/presentation/cubit/notification_listing_state.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class NotificationsRepository;

// What the notifications screen's body shows; QML compares `NotificationBodies.Skeleton` and so on.
namespace NotificationBodies {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Skeleton, // the first load runs
    Error,    // the load failed with nothing to show
    List      // the cards (possibly none)
};
Q_ENUM_NS(Value)
} // namespace NotificationBodies

// The notifications screen's state holder. Each load keeps the list on screen until its answer
// arrives; only the newest load's answer is applied. A load that fails while cards are shown
// keeps them and reports the error as a toast; with no cards the screen shows the error page.
class NotificationListingCubit : public StateHolderBase(Cubit<NotificationListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    // One NotificationCardRow per notification; ages are taken when the state changes.
    Q_PROPERTY(KeyedListModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(NotificationBodies::Value body READ body NOTIFY stateChanged)

public:
    // Takes a new repository from the registry.
    explicit NotificationListingCubit(QObject *parent = nullptr);
    explicit NotificationListingCubit(std::shared_ptr<NotificationsRepository> repository,
                                      QObject *parent = nullptr);
    ~NotificationListingCubit() override;

    QCoro::Task<void> loadNotifications();
    Q_INVOKABLE void load();

    bool isLoading() const { return state().isLoading; }
    ListModel<NotificationCardRow> *notifications() const { return m_cards; }
    QString errorMessage() const { return state().errorMessage.value_or(QString()); }
    NotificationBodies::Value body() const;

private:
    void showCards(const NotificationListingState &state);

    std::shared_ptr<NotificationsRepository> m_repository;
    ListModel<NotificationCardRow> *m_cards = nullptr;
    RequestGeneration m_generation;
};
