/*
 * Backs the id translation with one hash held in memory, so recorded pairs last only as long as
 * the process.
 */
#include "features/products/data/repositories/category_id_table.h"

#include <QUuid>

QHash<QString, QString> &CategoryIdTable::table()
{
    static QHash<QString, QString> ids;
    return ids;
}

QString CategoryIdTable::newPlaceholderId()
{
    return QStringLiteral("local-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString CategoryIdTable::resolve(const QString &id)
{
    // An id without an entry comes back unchanged, so the service's own ids pass straight through.
    return table().value(id, id);
}

void CategoryIdTable::record(const QString &placeholderId, const QString &serverId)
{
    table().insert(placeholderId, serverId);
}

void CategoryIdTable::forget(const QString &placeholderId)
{
    table().remove(placeholderId);
}

void CategoryIdTable::clear()
{
    table().clear();
}
