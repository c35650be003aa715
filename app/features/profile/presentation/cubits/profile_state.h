#pragma once

#include "features/profile/domain/entities/profile.h"
#include "platform/state/action_status.h"

#include <QMap>
#include <QString>
#include <optional>

// The store profile as its screens show it.
struct ProfileState
{
    bool isLoading = false; // a profile load or the deletion-steps fetch runs
    bool isSaving = false;  // a section save or a logo upload runs
    std::optional<Profile> profile;
    std::optional<QString> errorMessage;
    QMap<QString, QString> fieldErrors; // of the last refused save, by Profile field name
    // The shop logo's upload: its outcome and, on failure, the text to show. A picked image the
    // picker could not take counts in logoRefusals, so the same refusal twice is told twice.
    ActionStatus::Value logoStatus = ActionStatus::Initial;
    QString logoErrorMessage;
    int logoRefusals = 0;

    struct Changes
    {
        std::optional<bool> isLoading;
        std::optional<bool> isSaving;
        std::optional<Profile> profile;
        std::optional<QString> errorMessage;
        std::optional<QMap<QString, QString>> fieldErrors;
        bool clearError = false;       // wins over errorMessage
        bool clearFieldErrors = false; // wins over fieldErrors
    };
    ProfileState copyWith(const Changes &changes) const
    {
        ProfileState next = *this;
        if (changes.isLoading)
            next.isLoading = *changes.isLoading;
        if (changes.isSaving)
            next.isSaving = *changes.isSaving;
        if (changes.profile)
            next.profile = changes.profile;
        if (changes.clearError)
            next.errorMessage.reset();
        else if (changes.errorMessage)
            next.errorMessage = changes.errorMessage;
        if (changes.clearFieldErrors)
            next.fieldErrors.clear();
        else if (changes.fieldErrors)
            next.fieldErrors = *changes.fieldErrors;
        return next;
    }

    bool operator==(const ProfileState &) const = default;
};
