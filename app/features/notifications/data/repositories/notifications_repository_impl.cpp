/*
 * Turns the data source's response into either a list of notifications or a Failure that carries a
 * message. getNotifications() awaits the source, sorts transport errors, a missing body and
 * malformed JSON into left values, and passes a usable body to readAnswer(). JsonTypeError is
 * caught here, so a malformed answer reaches the caller as a value and not as an exception.
 */
#include "features/notifications/data/repositories/notifications_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_envelope.h"
#include "core/network/failures.h"
#include "core/network/interceptors/logging_interceptor.h"
#include "core/utils/json_reader.h"
#include "features/notifications/data/datasources/notification_data_source.h"

namespace notifications_repository_detail {
QString failureText(const HttpError &error)
{
    if (error.isConnectionFailure())
        return LoggingInterceptor::offlineMessage();
    if (error.type == HttpErrorType::receiveTimeout || error.type == HttpErrorType::sendTimeout)
        return QStringLiteral("The server took too long to answer. Please try again.");
    return ApiEnvelope::extractErrorMessage(
        error, AppLocalizations::tr(QStringLiteral("notifications_load_failed")));
}
} // namespace notifications_repository_detail

NotificationsRepositoryImpl::NotificationsRepositoryImpl(
    std::shared_ptr<NotificationDataSource> dataSource)
    : m_dataSource(std::move(dataSource))
{
}

QCoro::Task<Either<Failure, QList<AppNotification>>> NotificationsRepositoryImpl::getNotifications()
{
    using Answer = Either<Failure, QList<AppNotification>>;
    // The coroutine keeps its own shared_ptr copy, so the data source survives the suspension even
    // if this repository is destroyed while the request runs. No member is used after the await.
    const auto dataSource = m_dataSource;
    const ApiResponse<QJsonObject> response = co_await dataSource->getNotifications();
    if (!response.success()) {
        // An unsuccessful response may carry no error object, so this is checked before the
        // dereferences below.
        if (!response.error())
            co_return Answer::left(
                Failure::server(AppLocalizations::tr(QStringLiteral("notifications_load_failed"))));
        const QString message = notifications_repository_detail::failureText(*response.error());
        co_return Answer::left(response.error()->isConnectionFailure() ? Failure::network(message)
                                                                       : Failure::server(message));
    }
    // An answer that is not a JSON object (a proxy's or a sign-in portal's page) is a failed
    // load, never "no notifications".
    if (!response.body())
        co_return Answer::left(
            Failure::server(AppLocalizations::tr(QStringLiteral("notifications_load_failed"))));
    // One malformed element throws out of the whole conversion, so the caller gets a failure and
    // never a partial list.
    try {
        co_return Answer::right(readAnswer(*response.body()));
    } catch (const JsonTypeError &malformed) {
        co_return Answer::left(Failure::server(malformed.message()));
    }
}

QList<AppNotification> NotificationsRepositoryImpl::readAnswer(const QJsonObject &answer)
{
    // The clock is read once, so elements without a usable createdAt all get the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<AppNotification> notifications;
    for (const QJsonObject &element : Json::strictObjectList(answer, u"notifications"))
        notifications.append(NotificationModel::fromJson(element, now));
    return notifications;
}
