#pragma once

#include <QHash>
#include <QString>

// Process-wide: the placeholder id under which a new category was sent, to the id the service
// gave it. Category and product writes translate ids through it; it is emptied when the
// session ends.
class CategoryIdTable
{
public:
    // A placeholder id that no other new category shares.
    static QString newPlaceholderId();
    // The service's id for a placeholder, else the id itself.
    static QString resolve(const QString &id);
    static void record(const QString &placeholderId, const QString &serverId);
    static void forget(const QString &placeholderId);
    static void clear();

private:
    static QHash<QString, QString> &table();
};
