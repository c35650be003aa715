#pragma once

#include "core/network/failures.h"
#include "features/notifications/domain/entities/app_notification.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>

// The signed-in user's notifications, in the order the service sent them.
class NotificationsRepository
{
public:
    virtual ~NotificationsRepository() = default;

    // Empty when the answer holds no list. A Failure with the text to show when the request
    // failed, the answer is not a JSON object or it is malformed.
    virtual QCoro::Task<Either<Failure, QList<AppNotification>>> getNotifications() = 0;
};
