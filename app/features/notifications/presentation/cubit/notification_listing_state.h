#pragma once

#include "features/notifications/data/models/notification_model.h"

#include <QList>
#include <QString>
#include <optional>

// The notifications screen: the list shown, whether a load runs, and the last load's error.
struct NotificationListingState
{
    bool isLoading = false;
    QList<NotificationModel> notifications; // in the order of the answer
    std::optional<QString> errorMessage;

    struct Changes
    {
        bool isLoading = false;
        std::optional<QList<NotificationModel>> notifications;
        std::optional<QString> errorMessage;
        bool clearError = false; // empties errorMessage, whatever is given
    };
    NotificationListingState copyWith(const Changes &changes) const
    {
        NotificationListingState next = *this;
        next.isLoading = changes.isLoading;
        if (changes.notifications)
            next.notifications = *changes.notifications;
        if (changes.clearError)
            next.errorMessage.reset();
        else if (changes.errorMessage)
            next.errorMessage = changes.errorMessage;
        return next;
    }

    bool operator==(const NotificationListingState &) const = default;
};
