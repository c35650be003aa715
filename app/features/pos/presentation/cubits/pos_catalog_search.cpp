#include "features/pos/presentation/cubits/pos_catalog_search.h"

#include <QList>
#include <algorithm>
#include <utility>

namespace {

// The characters beyond ASCII whose case folding is an ASCII letter (the Kelvin sign, the long
// s), with that letter: read once from Qt's own tables.
const QList<std::pair<char16_t, char16_t>> &foldingToAscii()
{
    static const QList<std::pair<char16_t, char16_t>> found = [] {
        QList<std::pair<char16_t, char16_t>> pairs;
        for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
            const char32_t folded = QChar::toCaseFolded(unit);
            if (folded < 0x80)
                pairs.append({char16_t(unit), char16_t(folded)});
        }
        return pairs;
    }();
    return found;
}

// What a text's unit folds to, for comparing with an ASCII query folded to lower case: a value
// no ASCII query holds when it folds to none of ASCII.
char16_t asciiFolded(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    for (const auto &[from, to] : foldingToAscii()) {
        if (unit == from)
            return to;
    }
    return 0xFFFF;
}

} // namespace

PosCatalogSearch::PosCatalogSearch(const QString &query)
    : m_query(query)
    , m_ascii(std::all_of(query.cbegin(), query.cend(), [](QChar c) { return c.unicode() < 0x80; }))
{
    if (m_ascii) {
        m_folded.reserve(query.size());
        for (const QChar c : query)
            m_folded.append(QChar(asciiFolded(c.unicode())));
    }
}

bool PosCatalogSearch::matches(const PosCatalogProduct &product)
{
    if (m_query.isEmpty() || holds(product.name) || holds(product.sku))
        return true;
    const QString &category = product.categoryName();
    const auto known = m_categoryMatches.constFind(&category);
    if (known != m_categoryMatches.cend())
        return *known;
    const bool held = holds(category);
    m_categoryMatches.insert(&category, held);
    return held;
}

bool PosCatalogSearch::holds(QStringView text) const
{
    // Compared without case in place: lower-cased copies of a large shop's texts per search
    // would cost more than the search itself.
    return m_ascii ? holdsAscii(text) : text.contains(m_query, Qt::CaseInsensitive);
}

bool PosCatalogSearch::holdsAscii(QStringView text) const
{
    const qsizetype length = m_folded.size();
    const char16_t *query = reinterpret_cast<const char16_t *>(m_folded.constData());
    const char16_t *units = text.utf16();
    const char16_t first = query[0];
    for (qsizetype start = 0; start + length <= text.size(); ++start) {
        if (asciiFolded(units[start]) != first)
            continue;
        qsizetype matched = 1;
        while (matched < length && asciiFolded(units[start + matched]) == query[matched])
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}
