/*
 * Carries one snapshot of the security page: its settings, its progress and the texts of the last
 * outcome. The next snapshot is derived from the current one with copyWith, which takes just the
 * changing members in a Changes value.
 */
#pragma once

#include "features/security/domain/entities/security_settings.h"

#include <QString>
#include <optional>

enum class SecurityStatus { initial, loading, loaded, actionInProgress, error };

// The security page. Messages are text keys; each action starts without them.
struct SecurityState
{
    SecurityStatus status = SecurityStatus::initial;
    std::optional<SecuritySettings> settings; // absent until the first successful load
    std::optional<QString> errorMessage;
    std::optional<QString> successMessage;

    struct Changes
    {
        std::optional<SecurityStatus> status;
        std::optional<SecuritySettings> settings;
        std::optional<QString> errorMessage;
        std::optional<QString> successMessage;
        bool clearMessages = false; // both messages become absent, whatever is given
    };
    // An absent member of changes means keep, not erase, so settings that were loaded can't be
    // made absent here. Giving only errorMessage leaves an older successMessage in place;
    // clearMessages has to go in a call of its own, as it drops given messages too.
    SecurityState copyWith(const Changes &changes) const
    {
        SecurityState next = *this;
        if (changes.status)
            next.status = *changes.status;
        if (changes.settings)
            next.settings = changes.settings;
        if (changes.clearMessages) {
            next.errorMessage.reset();
            next.successMessage.reset();
        } else {
            if (changes.errorMessage)
                next.errorMessage = changes.errorMessage;
            if (changes.successMessage)
                next.successMessage = changes.successMessage;
        }
        return next;
    }

    bool operator==(const SecurityState &) const = default;
};
