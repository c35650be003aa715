#pragma once

#include "features/products/domain/entities/product.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>

// The category and unit of a product, one for all the products of a catalogue that have the
// same: a shop's thousands of products share a few dozen.
struct PosProductKind : QSharedData
{
    QString categoryId;
    QString categoryName;
    QString unit;

    bool sameAs(const Product &product) const
    {
        return categoryId == product.categoryId && categoryName == product.categoryName &&
               unit == product.unit;
    }
};

// The kinds of a catalogue's products so far, by category id.
using PosProductKinds = QHash<QString, QList<QExplicitlySharedDataPointer<PosProductKind>>>;

// One product of the sale catalogue, kept in less memory than a Product (a large shop holds
// tens of thousands): the texts and numbers the sale screen reads are fields, the category and
// unit are shared with the products of the same, whether an optional image or barcode is there
// is a flag beside it, and what a product read from a list seldom has (sales trends, images
// besides the main one, a description, dates) is kept apart, only by the products that have it.
// product() gives back the very Product it was made from.
class PosCatalogProduct
{
public:
    PosCatalogProduct() = default;
    explicit PosCatalogProduct(const Product &product);
    // Shares the category and unit of a product made before with the same, through `kinds`.
    PosCatalogProduct(const Product &product, PosProductKinds &kinds);

    Product product() const;
    std::optional<QString> imageUrl() const;
    std::optional<QString> barcode() const;
    // Whether the barcode is that code, case ignored.
    bool matchesBarcode(const QString &code) const;
    const QString &categoryId() const { return kind().categoryId; }
    const QString &categoryName() const { return kind().categoryName; }
    const QString &unit() const { return kind().unit; }

    QString id;
    QString name;
    QString sku;
    double price = 0;
    double currentStock = 0;
    double lowStockThreshold = 0;
    double gstRate = 0;
    bool manageInventory = true;

    // Equal when their products are.
    bool operator==(const PosCatalogProduct &other) const;

private:
    PosCatalogProduct(const Product &product, QExplicitlySharedDataPointer<PosProductKind> kind);

    // What a product read from a list seldom has, kept only by the products that have it.
    struct Extras
    {
        QStringList imageUrls;
        std::optional<QList<double>> weeklySalesTrend;
        std::optional<QList<double>> monthlySalesTrend;
        std::optional<QString> description;
        std::optional<QDateTime> lastPurchasedDate;
        std::optional<double> lastPurchasedQuantity;

        bool operator==(const Extras &) const = default;
    };
    enum Has : quint8 {
        hasImageUrl = 1,
        hasBarcode = 2,
        hasBarcodeNumber = 4, // the barcode is the decimal text of m_barcodeNumber
        hasLastSoldDate = 8,
    };

    bool has(Has value) const { return (m_has & value) != 0; }
    Extras extras() const;
    const PosProductKind &kind() const;

    quint8 m_has = 0;
    QExplicitlySharedDataPointer<PosProductKind> m_kind; // none for a product made empty
    QString m_imageUrl;
    QString m_barcode; // empty when kept as a number
    qint64 m_barcodeNumber = 0;
    double m_revenueGenerated = 0;
    qint64 m_totalSold = 0;
    // Every product that has sold has one, so it is kept here rather than among the extras: the
    // service sends its times in UTC, and a QDateTime in UTC takes no memory of its own.
    QDateTime m_lastSoldDate;
    // None while the images are the main one alone (or none) and the rest of the extras are
    // missing.
    std::shared_ptr<const Extras> m_extras;
};

// The type names of a forward iterator over the catalogue's products.
struct PosProductIteratorTypes
{
    using iterator_category = std::forward_iterator_tag;
    using value_type = PosCatalogProduct;
    using difference_type = std::ptrdiff_t;
    using pointer = const PosCatalogProduct *;
    using reference = const PosCatalogProduct &;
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
        const_iterator(const QList<QList<PosCatalogProduct>> *pages, qsizetype page)
            : m_pages(pages)
            , m_page(page)
        {
        }

        const QList<QList<PosCatalogProduct>> *m_pages = nullptr;
        qsizetype m_page = 0;
        qsizetype m_index = 0;
    };

    PosCatalogProducts() = default;
    // One page of these products.
    explicit PosCatalogProducts(const QList<Product> &products);

    // Adds the page after the others; an empty page adds nothing.
    void append(const QList<Product> &page);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The product at that position, 0 <= position < size().
    const PosCatalogProduct &at(qsizetype position) const;
    // Whether this holds the very pages of `earlier` first: it was made from it by adding pages.
    bool extends(const PosCatalogProducts &earlier) const;

    const_iterator begin() const { return {&m_pages, 0}; }
    const_iterator end() const { return {&m_pages, m_pages.size()}; }

    // The same products in the same order.
    bool operator==(const PosCatalogProducts &other) const;

private:
    QList<QList<PosCatalogProduct>> m_pages; // none empty
    QList<qsizetype> m_ends;                 // the position after each page's last product
    qsizetype m_size = 0;
    PosProductKinds m_kinds;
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
    const PosCatalogProduct &at(qsizetype index) const
    {
        return m_picked->products.at(m_picked->positions.at(m_first + index));
    }
    // At most `count` of them from `first` on.
    PosProductSelection mid(qsizetype first, qsizetype count) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

    // The same products in the same order.
    bool operator==(const PosProductSelection &other) const;

private:
    struct Picked
    {
        PosCatalogProducts products;
        QList<qsizetype> positions;
    };

    // One per selection, shared by its parts: the grid cuts a selection into thousands of rows.
    std::shared_ptr<const Picked> m_picked;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
};
