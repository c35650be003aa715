#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sale grid's density; QML compares with `PosLayoutModes.Flat` and so on.
namespace PosLayoutModes {
Q_NAMESPACE
QML_ELEMENT

enum Value { ThreeColumns, FourColumns, Flat };
Q_ENUM_NS(Value)
} // namespace PosLayoutModes

using PosLayoutMode = PosLayoutModes::Value;
