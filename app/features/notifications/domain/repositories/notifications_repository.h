#pragma once

#include "features/notifications/data/models/notification_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// The signed-in user's notifications, in the order the service sent them.
class NotificationsRepository
{
public:
    virtual ~NotificationsRepository() = default;

    // Empty when the answer holds no list. Throws ServerException when the request failed or
    // the answer is not a JSON object, and JsonTypeError when the answer is malformed.
    virtual QCoro::Task<QList<NotificationModel>> getNotifications() = 0;
};
