#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How far a state holder's action has got: the one status convention of every feature. State
// holders expose it as `status`; QML compares it with `ActionStatus.Loading` and so on. What a
// success or a failure carries (a session, a message) stays in the holder's own state.
namespace ActionStatus {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Initial, // nothing done yet, or back to waiting for input
    Loading, // an action runs
    Success, // the last action succeeded
    Failure  // the last action failed; the holder says why
};
Q_ENUM_NS(Value)
} // namespace ActionStatus
