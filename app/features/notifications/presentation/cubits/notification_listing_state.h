#pragma once

#include "features/notifications/domain/entities/app_notification.h"
#include "platform/state/paged_listing.h"

// The notifications screen: the user's notifications in the order of the answer, one page.
using NotificationListingState = PagedListingState<AppNotification>;
