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
    listen(this, [this](const NotificationListingState &delivered) { showCards(delivered); });
}

NotificationListingCubit::~NotificationListingCubit() = default;

void NotificationListingCubit::load()
{
    detach(loadNotifications());
}

QCoro::Task<void> NotificationListingCubit::loadNotifications()
{
    const quint64 ticket = m_generation.next();
    emitState(state().copyWith({.isLoading = true, .clearError = true}));
    const auto alive = guard();
    const auto repository = m_repository;
    QList<NotificationModel> notifications;
    std::exception_ptr error;
    try {
        notifications = co_await repository->getNotifications();
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive || !m_generation.isCurrent(ticket))
        co_return;
    if (!error) {
        emitState(state().copyWith({.isLoading = false, .notifications = notifications}));
        co_return;
    }
    const QString message = notification_listing_detail::errorText(error);
    notification_listing_detail::logLoadFailure(message);
    emitState(state().copyWith({.isLoading = false, .errorMessage = message}));
    // The cards stay; the error page is only for a screen with nothing to show.
    if (!state().notifications.isEmpty())
        toast(message, AppSnackbarType::error);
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

QString NotificationListingCubit::bodyName() const
{
    const NotificationListingState &current = state();
    if (current.isLoading && current.notifications.isEmpty())
        return QStringLiteral("skeleton");
    if (current.errorMessage && current.notifications.isEmpty())
        return QStringLiteral("error");
    return QStringLiteral("list");
}
