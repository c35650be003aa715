#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the body of a list screen shows: the one vocabulary of every list. Holders expose it as
// `body`; QML compares it with `ListBody.Skeleton` and so on, and ListPage draws each.
namespace ListBody {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Skeleton, // the first load runs with nothing to show
    Error,    // a load failed with nothing to show: the error and Retry
    Empty,    // the list has no rows at all
    NoMatch,  // it has rows, but none matches the screen's search or filter
    Rows      // rows are shown (a load may run over them)
};
Q_ENUM_NS(Value)
} // namespace ListBody

// The body of a list with `loaded` rows, `shown` of them after the screen's own search or
// filter (the same number when the service filters): rows win over a running or failed load.
ListBody::Value listBodyOf(bool loading, bool failed, qsizetype loaded, qsizetype shown);
