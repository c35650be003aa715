/*
 * Loads notifications from a repository and publishes them as card rows in a list model. load()
 * starts loadNotifications(), which runs the fetch through runAction with a loading state, a
 * success path and an error path. A listener set up in the constructor rebuilds the rows from the
 * delivered state, and body() derives the view to show from that same state.
 */
#include "features/notifications/presentation/cubit/notification_listing_cubit.h"

#include "core/di/service_registry.h"
#include "core/network/failures.h"
#include "core/utils/json_reader.h"
#include "core/widgets/app_snackbar.h"
#include "features/notifications/domain/repositories/notifications_repository.h"
#include "platform/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifications, "notifications")

namespace notification_listing_detail {
QString errorText(const std::exception_ptr &error)
{
    // Rethrowing is the way to reach the object inside an exception_ptr, which must not be null.
    // The first matching handler wins, so the specific types stand before std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const ServerException &failure) {
        return failure.message();
    } catch (const JsonTypeError &failure) {
        return failure.message();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("Could not load notifications");
}

void logLoadFailure(const QString &message)
{
    qCInfo(lcNotifications).noquote() << QStringLiteral("[Notifications] load failed:") << message;
}
} // namespace notification_listing_detail

NotificationListingCubit::NotificationListingCubit(QObject *parent)
    : NotificationListingCubit(sl<NotificationsRepository>(), parent)
{
}

NotificationListingCubit::NotificationListingCubit(
    std::shared_ptr<NotificationsRepository> repository, QObject *parent)
    : Cubit(NotificationListingState(), parent)
    , m_repository(std::move(repository))
    , m_cards(new ListModel<NotificationCardRow>(this))
{
    // Registered once m_cards exists, because showCards() writes to that model.
    listen(this, [this](const NotificationListingState &delivered) { showCards(delivered); });
}

NotificationListingCubit::~NotificationListingCubit() = default;

void NotificationListingCubit::load()
{
    detach(loadNotifications());
}

QCoro::Task<void> NotificationListingCubit::loadNotifications()
{
    // The loading state leaves notifications out of the changes, so the old list stays. isLoading
    // is copied unconditionally by copyWith, so leaving it out would reset it to false.
    return runAction(
        m_generation, state().copyWith({.isLoading = true, .clearError = true}),
        [this]() -> QCoro::Task<NotificationListingState> {
            // Both locals are taken before the suspension: the guard tells afterwards whether this
            // object may still be used, and the copy keeps the repository alive during the
            // request.
            const auto alive = guard();
            const auto repository = m_repository;
            const QList<NotificationModel> notifications = co_await repository->getNotifications();
            if (!alive)
                co_return NotificationListingState(); // the action emits nothing now
            // state() is read only after the guard check, since it goes through `this`.
            co_return state().copyWith({.isLoading = false, .notifications = notifications});
        },
        [this](std::exception_ptr error) {
            const QString message = notification_listing_detail::errorText(error);
            notification_listing_detail::logLoadFailure(message);
            // The cards stay; the error page is only for a screen with nothing to show.
            if (!state().notifications.isEmpty())
                toast(message, AppSnackbarType::error);
            // The message is stored even when cards are shown; body() still answers List then,
            // because Error needs an empty list.
            return state().copyWith({.isLoading = false, .errorMessage = message});
        });
}

void NotificationListingCubit::showCards(const NotificationListingState &delivered)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<NotificationCardRow> cards;
    cards.reserve(delivered.notifications.size());
    for (const NotificationModel &notification : delivered.notifications)
        cards.append({.card = notificationCardData(notification, now)});
    m_cards->setRows(std::move(cards));
}

NotificationBodies::Value NotificationListingCubit::body() const
{
    // Loading is tested first, so with no rows a running load shows the skeleton even if an error
    // is set. With rows present neither condition holds, and a state that is neither loading nor
    // failed also gives List.
    const NotificationListingState &current = state();
    if (current.isLoading && current.notifications.isEmpty())
        return NotificationBodies::Skeleton;
    if (current.errorMessage && current.notifications.isEmpty())
        return NotificationBodies::Error;
    return NotificationBodies::List;
}
