#pragma once

#include "features/profile/domain/entities/profile.h"
#include "platform/state/action_status.h"

#include <QMap>
#include <QString>
#include <optional>

// The store profile as its screens show it, and its actions' outcomes. The messages are as the
// repository gave them (a text key or a text); the holder turns them into the text shown.
struct ProfileState
{
    // The profile's load: Loading shows the skeleton, Failure without a profile the error.
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage;
    std::optional<Profile> profile;
    // A section's save; a refused one names its fields' errors by Profile field name.
    ActionStatus::Value saveStatus = ActionStatus::Initial;
    QString saveErrorMessage;
    QMap<QString, QString> fieldErrors;
    // The account deletion steps' fetch.
    ActionStatus::Value deletionStepsStatus = ActionStatus::Initial;
    QString deletionStepsErrorMessage;
    // The shop logo's upload: its outcome and, on failure, the text to show. A picked image the
    // picker could not take counts in logoRefusals, so the same refusal twice is told twice.
    ActionStatus::Value logoStatus = ActionStatus::Initial;
    QString logoErrorMessage;
    int logoRefusals = 0;

    bool operator==(const ProfileState &) const = default;
};
