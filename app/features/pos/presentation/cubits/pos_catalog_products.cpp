#include "features/pos/presentation/cubits/pos_catalog_products.h"

#include <algorithm>

namespace {

// Equal products, without comparing their fields when both are the same value.
bool sameProduct(const Product &left, const Product &right)
{
    return &left == &right || left == right;
}

} // namespace

PosCatalogProducts::const_iterator &PosCatalogProducts::const_iterator::operator++()
{
    if (++m_index == m_pages->at(m_page).size()) {
        ++m_page;
        m_index = 0;
    }
    return *this;
}

PosCatalogProducts::const_iterator PosCatalogProducts::const_iterator::operator++(int)
{
    const_iterator before = *this;
    ++*this;
    return before;
}

PosCatalogProducts::PosCatalogProducts(QList<Product> products)
{
    append(std::move(products));
}

void PosCatalogProducts::append(QList<Product> page)
{
    if (page.isEmpty())
        return;
    m_size += page.size();
    m_pages.append(std::move(page));
    m_ends.append(m_size);
}

const Product &PosCatalogProducts::at(qsizetype position) const
{
    Q_ASSERT(position >= 0 && position < m_size);
    const qsizetype page =
        std::upper_bound(m_ends.cbegin(), m_ends.cend(), position) - m_ends.cbegin();
    const qsizetype start = page == 0 ? 0 : m_ends.at(page - 1);
    return m_pages.at(page).at(position - start);
}

bool PosCatalogProducts::extends(const PosCatalogProducts &earlier) const
{
    if (earlier.m_pages.size() > m_pages.size())
        return false;
    for (qsizetype page = 0; page < earlier.m_pages.size(); ++page) {
        if (!m_pages.at(page).isSharedWith(earlier.m_pages.at(page)))
            return false;
    }
    return true;
}

bool PosCatalogProducts::operator==(const PosCatalogProducts &other) const
{
    return m_size == other.m_size && std::equal(begin(), end(), other.begin(), sameProduct);
}

PosProductSelection::PosProductSelection(PosCatalogProducts products, QList<qsizetype> positions)
    : m_products(std::move(products))
    , m_positions(std::move(positions))
    , m_count(m_positions.size())
{
}

PosProductSelection PosProductSelection::mid(qsizetype first, qsizetype count) const
{
    PosProductSelection part = *this;
    part.m_first = m_first + std::clamp<qsizetype>(first, 0, m_count);
    part.m_count = std::clamp<qsizetype>(count, 0, m_first + m_count - part.m_first);
    return part;
}

bool PosProductSelection::operator==(const PosProductSelection &other) const
{
    return m_count == other.m_count && std::equal(begin(), end(), other.begin(), sameProduct);
}
