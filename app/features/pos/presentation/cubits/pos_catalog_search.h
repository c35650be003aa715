#pragma once

#include "features/pos/presentation/cubits/pos_catalog_products.h"

#include <QHash>
#include <QString>
#include <QStringView>

// The catalogue's search for one query: whether a product's name, SKU or category name holds
// the query, case ignored as QString's case-insensitive search ignores it. Made once for a pass
// over the catalogue: the query is folded once, an ASCII query is compared with the texts'
// folded letters without Qt's case tables (only ASCII letters and two signs fold to ASCII), and
// each category name is searched once however many products share it.
class PosCatalogSearch
{
public:
    // An empty query matches every product.
    explicit PosCatalogSearch(const QString &query);

    bool matches(const PosCatalogProduct &product);

private:
    bool holds(QStringView text) const;
    bool holdsAscii(QStringView text) const;

    QString m_query;
    bool m_ascii = true;
    QString m_folded; // the ASCII query in lower case
    // By the address of a category name the catalogue's products share.
    QHash<const QString *, bool> m_categoryMatches;
};
