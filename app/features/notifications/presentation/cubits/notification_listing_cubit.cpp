/*
 * Runs the notifications list on top of PagedListing, treating the whole answer as a single page.
 * The constructor gives the base a fetch function and a row-id function, then listens for states
 * to rebuild the card rows. load() leads to the base's reloadFirstPage(). Failures cross the base
 * as exceptions: fetchAll() throws for a left answer, and loadErrorText() turns an exception back
 * into text.
 */
#include "features/notifications/presentation/cubits/notification_listing_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/utils/json_reader.h"
#include "features/notifications/domain/repositories/notifications_repository.h"
#include "platform/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifications, "notifications")

namespace notification_listing_detail {
QString errorText(const std::exception_ptr &error)
{
    // The handlers run from specific to general, and the empty catch-all leads to the localized
    // text below, which is reached only for thrown objects that no earlier handler matches.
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
    return AppLocalizations::tr(QStringLiteral("notifications_load_failed"));
}

// The repository is taken by value, so the coroutine frame owns a share of it until the answer has
// arrived.
QCoro::Task<ListPage<AppNotification>> fetchAll(std::shared_ptr<NotificationsRepository> repository)
{
    auto call = repository->getNotifications();
    const Either<Failure, QList<AppNotification>> answer = co_await std::move(call);
    // The listing tells a failed page by what its fetch throws.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    co_return ListPage<AppNotification>{.rows = answer.rightValue()};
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
    : PagedListing(
          NotificationListingState(),
          [repository](QString, PageRequest) {
              // The query and page request are ignored because one call fetches the entire list.
              // The lambda captures the shared_ptr and not `this`, as it is handed to the base
              // before this class's own members are initialised.
              return notification_listing_detail::fetchAll(repository);
          },
          [](const AppNotification &notification) { return notification.id; }, parent)
    , m_cards(new ListModel<NotificationCardRow>(this))
{
    // Registered after m_cards is created, because showCards() fills that model.
    listen(this, [this](const NotificationListingState &delivered) { showCards(delivered); });
}

NotificationListingCubit::~NotificationListingCubit() = default;

void NotificationListingCubit::load()
{
    detach(loadNotifications());
}

QCoro::Task<void> NotificationListingCubit::loadNotifications()
{
    // Hands back the base's task directly, so this method is not a coroutine itself.
    return reloadFirstPage();
}

QString NotificationListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    // Logging happens here as a side effect, so each call for an error writes one log entry.
    const QString message = notification_listing_detail::errorText(error);
    notification_listing_detail::logLoadFailure(message);
    return message;
}

void NotificationListingCubit::showCards(const NotificationListingState &delivered)
{
    // One clock reading serves all cards, so their ages are measured against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<NotificationCardRow> cards;
    cards.reserve(delivered.rows.size());
    for (const AppNotification &notification : delivered.rows)
        cards.append({.card = notificationCardData(notification, now)});
    m_cards->setRows(std::move(cards));
}
