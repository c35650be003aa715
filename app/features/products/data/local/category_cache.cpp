/*
 * Keeps one shop's category rows as a single JSON text in the settings store and builds categories
 * from them on reading. Each store replaces the entry before it, so just the last stored shop can
 * be read back; clear writes an empty text, which read takes as nothing kept.
 */
#include "features/products/data/local/category_cache.h"

#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"
#include "features/products/data/models/product_model.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace CategoryCache {

QCoro::Task<void> store(QString shopId, QJsonArray rows)
{
    const QJsonObject entry{{QStringLiteral("shopId"), shopId}, {QStringLiteral("data"), rows}};
    const QString text = QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    co_await SharedPref::setString(settingsKey, text);
}

QList<ProductCategory> read(const QString &shopId)
{
    try {
        const QString text = SharedPref::getString(settingsKey);
        if (text.isEmpty())
            return {};
        const QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
        // Text that is not JSON gives an empty object and ends here too. A shopId kept as the
        // number 5 does not match shop "5".
        if (!entry.value(u"shopId").isString() || entry.value(u"shopId").toString() != shopId)
            return {};
        return ProductCategoryModel::listFrom(entry.value(u"data"));
    } catch (const std::exception &) {
        return {};
    }
}

QCoro::Task<void> clear()
{
    const QString empty;
    co_await SharedPref::setString(settingsKey, empty);
}

} // namespace CategoryCache
