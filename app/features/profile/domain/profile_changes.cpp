/*
 * Holds the one shared notifier, built on first use.
 */
#include "features/profile/domain/profile_changes.h"

ProfileChanges &ProfileChanges::instance()
{
    static ProfileChanges changes;
    return changes;
}
