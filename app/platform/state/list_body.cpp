/*
 * Picks a list's body: loading goes before failure, and both count only while nothing is loaded.
 */
#include "platform/state/list_body.h"

ListBody::Value listBodyOf(bool loading, bool failed, qsizetype loaded, qsizetype shown)
{
    if (loaded == 0) {
        if (loading)
            return ListBody::Skeleton;
        return failed ? ListBody::Error : ListBody::Empty;
    }
    return shown == 0 ? ListBody::NoMatch : ListBody::Rows;
}
