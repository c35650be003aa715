#pragma once

#include "features/help_support/domain/entities/user_guide.h"

#include <QList>
#include <QString>
#include <optional>

enum class UserGuideStatus { initial, loading, loaded, error };
// "UserGuideStatus.loaded".
QString toString(UserGuideStatus status);

// The user guide page: the guides and the one open guide.
struct UserGuideState
{
    UserGuideStatus status = UserGuideStatus::initial;
    QList<UserGuide> guides;
    std::optional<QString> expandedGuideId;
    std::optional<QString> errorMessage;

    // Fields left out keep their value, except errorMessage, which is always taken from here;
    // clearExpanded closes the open guide whatever expandedGuideId says.
    struct Changes
    {
        std::optional<UserGuideStatus> status;
        std::optional<QList<UserGuide>> guides;
        std::optional<QString> expandedGuideId;
        std::optional<QString> errorMessage;
        bool clearExpanded = false;
    };
    UserGuideState copyWith(const Changes &changes) const;

    bool operator==(const UserGuideState &) const = default;
};
