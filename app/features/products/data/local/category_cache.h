#pragma once

#include "features/products/domain/entities/product.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QList>
#include <QString>

// The last category list of one shop, kept in the settings store under "cached_categories_v1"
// as {"shopId": "<id>", "data": [rows as the service sent them]}. A list kept for another shop
// (or in an older form that names no shop) reads as empty. Cleared when the session ends.
namespace CategoryCache {

inline const QString settingsKey = QStringLiteral("cached_categories_v1");

QCoro::Task<void> store(QString shopId, QJsonArray rows);
// Never fails: anything unreadable gives an empty list.
QList<ProductCategory> read(const QString &shopId);
QCoro::Task<void> clear();

} // namespace CategoryCache
