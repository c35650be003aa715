/*
 * Builds request addresses by plain string work, without parsing or checking the result.
 */
#include "platform/http/url_join.h"

#include <QUrl>

QString joinUrl(const QString &baseUrl, const QString &path)
{
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return path;
    QString joined = baseUrl;
    if (!joined.isEmpty() && !joined.endsWith(u'/'))
        joined += u'/';
    // Base "x/api" and path "//a" give "x/api/a", with one slash at the joint.
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == u'/')
        ++start;
    return joined + path.mid(start);
}

QString pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
