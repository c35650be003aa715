#pragma once

#include "platform/json/ordered_json.h"

#include <QList>
#include <QPair>
#include <QString>

// What every call tells the service about where it comes from.
struct SecurityContext
{
    QString deviceId;
    QString platform;
    QString appVersion;

    // "x-device-id", "x-platform", "x-app-version", in this order.
    QList<QPair<QByteArray, QString>> toHeaders() const;
    // "deviceId", "platform", "appVersion", for the sign-in and registration bodies.
    OrderedJson::Object toBodyFields() const;
    bool operator==(const SecurityContext &) const = default;
};
