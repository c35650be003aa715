#pragma once

#include "features/notifications/presentation/cubits/notification_card.h"
#include "features/notifications/presentation/cubits/notification_listing_state.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class NotificationsRepository;

// The notifications screen's state holder, a list of one page. Each load keeps the list on
// screen until its answer arrives; only the newest load's answer is applied. A load that fails
// while cards are shown keeps them and reports the error as a toast; with no cards the screen
// shows the error page.
class NotificationListingCubit : public StateHolderBase(PagedListing<NotificationListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    // One NotificationCardRow per notification; ages are taken when the state changes.
    Q_PROPERTY(KeyedListModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)

public:
    // Takes a new repository from the registry.
    explicit NotificationListingCubit(QObject *parent = nullptr);
    explicit NotificationListingCubit(std::shared_ptr<NotificationsRepository> repository,
                                      QObject *parent = nullptr);
    ~NotificationListingCubit() override;

    QCoro::Task<void> loadNotifications();
    Q_INVOKABLE void load();

    ListModel<NotificationCardRow> *notifications() const { return m_cards; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    void showCards(const NotificationListingState &state);

    ListModel<NotificationCardRow> *m_cards = nullptr;
};
