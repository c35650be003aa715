#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a list is loading: the one progress vocabulary of every list, beside its ListBody.
// Holders expose it as `loading`; QML compares it with `ListLoad.NextPage` and so on, and
// GridListPage shows the next page's row and the refresh spinner from it.
namespace ListLoad {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    None,      // nothing loads
    FirstPage, // the first page loads: opening, a new query
    Refresh,   // the first page loads again as a refresh (a pull, a button)
    NextPage   // the next page loads under the shown rows
};
Q_ENUM_NS(Value)
} // namespace ListLoad
