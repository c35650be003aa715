/*
 * Lists the same three values twice, as request headers and as body fields; a field added to one
 * list must be added to the other separately.
 */
#include "core/services/security/security_context.h"

QList<QPair<QByteArray, QString>> SecurityContext::toHeaders() const
{
    return {{QByteArrayLiteral("x-device-id"), deviceId},
            {QByteArrayLiteral("x-platform"), platform},
            {QByteArrayLiteral("x-app-version"), appVersion}};
}

OrderedJson::Object SecurityContext::toBodyFields() const
{
    return {{QStringLiteral("deviceId"), deviceId},
            {QStringLiteral("platform"), platform},
            {QStringLiteral("appVersion"), appVersion}};
}
