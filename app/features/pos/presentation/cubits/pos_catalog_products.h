#pragma once

#include "features/products/domain/entities/product.h"

#include <QList>
#include <cstddef>
#include <iterator>

// The type names of a forward iterator over products.
struct PosProductIteratorTypes
{
    using iterator_category = std::forward_iterator_tag;
    using value_type = Product;
    using difference_type = std::ptrdiff_t;
    using pointer = const Product *;
    using reference = const Product &;
};

// Every product of the sale catalogue, kept in the pages they arrived in. Copies share the
// pages, and a page added to one copy copies none of the products already there, so the
// catalogue is published page by page while it loads without copying what came before. The
// pages never change once added, so a product's address holds while any copy lives.
class PosCatalogProducts
{
public:
    class const_iterator : public PosProductIteratorTypes
    {
    public:
        const_iterator() = default;
        reference operator*() const { return m_pages->at(m_page).at(m_index); }
        pointer operator->() const { return &**this; }
        const_iterator &operator++();
        const_iterator operator++(int);
        bool operator==(const const_iterator &other) const
        {
            return m_page == other.m_page && m_index == other.m_index;
        }

    private:
        friend class PosCatalogProducts;
        const_iterator(const QList<QList<Product>> *pages, qsizetype page)
            : m_pages(pages)
            , m_page(page)
        {
        }

        const QList<QList<Product>> *m_pages = nullptr;
        qsizetype m_page = 0;
        qsizetype m_index = 0;
    };

    PosCatalogProducts() = default;
    // One page of these products.
    explicit PosCatalogProducts(QList<Product> products);

    // Adds the page after the others; an empty page adds nothing.
    void append(QList<Product> page);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The product at that position, 0 <= position < size().
    const Product &at(qsizetype position) const;
    // Whether this holds the very pages of `earlier` first: it was made from it by adding pages.
    bool extends(const PosCatalogProducts &earlier) const;

    const_iterator begin() const { return {&m_pages, 0}; }
    const_iterator end() const { return {&m_pages, m_pages.size()}; }

    // The same products in the same order.
    bool operator==(const PosCatalogProducts &other) const;

private:
    QList<QList<Product>> m_pages; // none empty
    QList<qsizetype> m_ends;       // the position after each page's last product
    qsizetype m_size = 0;
};

// Some products of the catalogue by their positions in it: shares the catalogue's pages
// instead of copying products, and a part of a selection shares its positions.
class PosProductSelection
{
public:
    class const_iterator : public PosProductIteratorTypes
    {
    public:
        const_iterator() = default;
        reference operator*() const { return m_selection->at(m_index); }
        pointer operator->() const { return &**this; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        friend class PosProductSelection;
        const_iterator(const PosProductSelection *selection, qsizetype index)
            : m_selection(selection)
            , m_index(index)
        {
        }

        const PosProductSelection *m_selection = nullptr;
        qsizetype m_index = 0;
    };

    PosProductSelection() = default;
    // The products at these positions of the catalogue, in this order.
    PosProductSelection(PosCatalogProducts products, QList<qsizetype> positions);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const Product &at(qsizetype index) const
    {
        return m_products.at(m_positions.at(m_first + index));
    }
    // At most `count` of them from `first` on.
    PosProductSelection mid(qsizetype first, qsizetype count) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

    // The same products in the same order.
    bool operator==(const PosProductSelection &other) const;

private:
    PosCatalogProducts m_products;
    QList<qsizetype> m_positions;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
};
