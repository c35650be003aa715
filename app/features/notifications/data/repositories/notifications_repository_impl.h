#pragma once

#include "features/notifications/domain/repositories/notifications_repository.h"

#include <QJsonObject>
#include <memory>

class NotificationDataSource;

// Reads the "notifications" list of the answer object itself (not of its "data").
class NotificationsRepositoryImpl : public NotificationsRepository
{
public:
    explicit NotificationsRepositoryImpl(std::shared_ptr<NotificationDataSource> dataSource);

    QCoro::Task<Either<Failure, QList<AppNotification>>> getNotifications() override;

    // The notifications of an answer object; throws JsonTypeError for a "notifications" value
    // that is not a list of objects or an element of the wrong shape.
    static QList<AppNotification> readAnswer(const QJsonObject &answer);

private:
    std::shared_ptr<NotificationDataSource> m_dataSource;
};
