/*
 * Keeps catalogue products in a compact form and lets lists of them share memory. A product holds
 * its common fields itself, points to a shared kind for category and unit, and has a block of
 * extras only when these cannot be rebuilt; product() puts the full Product together again.
 * Products are gathered in pages, and a selection is a window on a list of positions in them, so
 * narrowing or copying it copies no product.
 */
#include "features/pos/presentation/cubits/pos_catalog_products.h"

#include <algorithm>
#include <tuple>

namespace {

// Equal products, without comparing their fields when both are the same value.
bool sameProduct(const PosCatalogProduct &left, const PosCatalogProduct &right)
{
    return &left == &right || left == right;
}

// The images of a product read from a list: its main image alone, when it has one.
QStringList mainImageAlone(const std::optional<QString> &imageUrl)
{
    return imageUrl && !imageUrl->isEmpty() ? QStringList{*imageUrl} : QStringList();
}

// The number whose decimal text that is, digits alone without a leading zero; none for any other
// text. A shop's barcodes are mostly such numbers, kept in 8 bytes instead of a text.
std::optional<qint64> barcodeNumber(QStringView text)
{
    // Eighteen digits stay below 10^18, well within a qint64, so the sum below cannot overflow.
    // "0" is accepted but "012" is not, as printing the number would lose its zero.
    if (text.isEmpty() || text.size() > 18 || (text.front() == u'0' && text.size() > 1))
        return std::nullopt;
    qint64 number = 0;
    for (const QChar digit : text) {
        // Digits of other scripts are refused too, since they would be printed back as ASCII ones.
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

QExplicitlySharedDataPointer<PosProductKind> newKind(const Product &product)
{
    auto *made = new PosProductKind;
    made->categoryId = product.categoryId;
    made->categoryName = product.categoryName;
    made->unit = product.unit;
    return QExplicitlySharedDataPointer<PosProductKind>(made);
}

// The kind of that product, one made the first time.
QExplicitlySharedDataPointer<PosProductKind> kindOf(const Product &product, PosProductKinds &kinds)
{
    // The category id narrows the search to a short list, and sameAs decides within it, so
    // products of one category may still have several kinds. An unknown id gets an empty list
    // here.
    QList<QExplicitlySharedDataPointer<PosProductKind>> &ofCategory = kinds[product.categoryId];
    for (const QExplicitlySharedDataPointer<PosProductKind> &kind : std::as_const(ofCategory)) {
        if (kind->sameAs(product))
            return kind;
    }
    ofCategory.append(newKind(product));
    return ofCategory.constLast();
}

} // namespace

// Makes a kind for this product alone; the constructor below shares kinds through the caller's
// collection.
PosCatalogProduct::PosCatalogProduct(const Product &product)
    : PosCatalogProduct(product, newKind(product))
{
}

PosCatalogProduct::PosCatalogProduct(const Product &product, PosProductKinds &kinds)
    : PosCatalogProduct(product, kindOf(product, kinds))
{
}

PosCatalogProduct::PosCatalogProduct(const Product &product,
                                     QExplicitlySharedDataPointer<PosProductKind> kind)
    : id(product.id)
    , name(product.name)
    , sku(product.sku)
    , price(product.price)
    , currentStock(product.currentStock)
    , lowStockThreshold(product.lowStockThreshold)
    , gstRate(product.gstRate)
    , manageInventory(product.manageInventory)
    , m_has(quint8((product.imageUrl ? hasImageUrl : 0) | (product.barcode ? hasBarcode : 0)))
    , m_kind(std::move(kind))
    , m_imageUrl(product.imageUrl.value_or(QString()))
    , m_revenueGenerated(product.revenueGenerated)
    , m_totalSold(product.totalSold)
    , m_lastSoldDate(product.lastSoldDate.value_or(QDateTime()))
{
    // Missing optionals are stored as empty values, so only the m_has flags tell a missing date or
    // image from an empty one.
    if (product.lastSoldDate)
        m_has |= hasLastSoldDate;
    if (product.barcode) {
        // Just one of the two barcode members is filled: "4006" is kept as a number, "0406" and
        // "AB-1" as text.
        if (const std::optional<qint64> number = barcodeNumber(*product.barcode)) {
            m_has |= hasBarcodeNumber;
            m_barcodeNumber = *number;
        } else {
            m_barcode = *product.barcode;
        }
    }
    Extras extras{product.imageUrls,
                  product.weeklySalesTrend,
                  product.monthlySalesTrend,
                  product.description,
                  product.lastPurchasedDate,
                  product.lastPurchasedQuantity};
    // Compares with exactly what extras() rebuilds when there is no block. The two expressions
    // must stay alike, or product() would return other data than was put in.
    if (!(extras == Extras{.imageUrls = mainImageAlone(product.imageUrl)}))
        m_extras = std::make_shared<const Extras>(std::move(extras));
}

const PosProductKind &PosCatalogProduct::kind() const
{
    // Lives as long as the program, so the returned reference stays valid for a product without a
    // kind.
    static const PosProductKind none;
    return m_kind ? *m_kind : none;
}

PosCatalogProduct::Extras PosCatalogProduct::extras() const
{
    return m_extras ? *m_extras : Extras{.imageUrls = mainImageAlone(imageUrl())};
}

std::optional<QString> PosCatalogProduct::imageUrl() const
{
    return has(hasImageUrl) ? std::optional(m_imageUrl) : std::nullopt;
}

std::optional<QString> PosCatalogProduct::barcode() const
{
    if (!has(hasBarcode))
        return std::nullopt;
    // Printing gives back the original text, because barcodeNumber accepts only texts that survive
    // the round trip.
    return has(hasBarcodeNumber) ? QString::number(m_barcodeNumber) : m_barcode;
}

bool PosCatalogProduct::matchesBarcode(const QString &code) const
{
    if (!has(hasBarcode))
        return false;
    // The code must pass the same conversion: "0123" yields no number and so does not match 123.
    if (has(hasBarcodeNumber))
        return barcodeNumber(code) == m_barcodeNumber;
    return m_barcode.compare(code, Qt::CaseInsensitive) == 0;
}

Product PosCatalogProduct::product() const
{
    // A copy of its own, so the moves below leave a block shared with other products intact.
    Extras rest = extras();
    return {
        .id = id,
        .name = name,
        .sku = sku,
        .categoryId = categoryId(),
        .categoryName = categoryName(),
        .price = price,
        .currentStock = currentStock,
        .unit = unit(),
        .imageUrl = imageUrl(),
        .imageUrls = std::move(rest.imageUrls),
        .lowStockThreshold = lowStockThreshold,
        .description = std::move(rest.description),
        .gstRate = gstRate,
        .totalSold = m_totalSold,
        .revenueGenerated = m_revenueGenerated,
        .lastSoldDate = has(hasLastSoldDate) ? std::optional(m_lastSoldDate) : std::nullopt,
        .lastPurchasedDate = std::move(rest.lastPurchasedDate),
        .lastPurchasedQuantity = rest.lastPurchasedQuantity,
        .weeklySalesTrend = std::move(rest.weeklySalesTrend),
        .monthlySalesTrend = std::move(rest.monthlySalesTrend),
        .manageInventory = manageInventory,
        .barcode = barcode(),
    };
}

bool PosCatalogProduct::operator==(const PosCatalogProduct &other) const
{
    // std::tie collects references, so no text is copied. Comparing the stored barcode forms is
    // enough, as equal barcodes are always stored the same way.
    const auto fields = [](const PosCatalogProduct &product) {
        return std::tie(product.id, product.name, product.sku, product.categoryId(),
                        product.categoryName(), product.unit(), product.price, product.currentStock,
                        product.lowStockThreshold, product.gstRate, product.manageInventory,
                        product.m_has, product.m_imageUrl, product.m_barcode,
                        product.m_barcodeNumber, product.m_revenueGenerated, product.m_totalSold,
                        product.m_lastSoldDate);
    };
    if (fields(*this) != fields(other))
        return false;
    // Two products without a block match at once: their extras follow from the image address,
    // which was compared above. Otherwise the contents decide, even when only one side has a
    // block.
    return m_extras == other.m_extras || extras() == other.extras();
}

PosCatalogProducts::const_iterator &PosCatalogProducts::const_iterator::operator++()
{
    // Needs no check for an empty next page, because append adds none. After the last product the
    // iterator stands at place 0 of the page past the end and must not be advanced again.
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

PosCatalogProducts::PosCatalogProducts(const QList<Product> &products)
{
    append(products);
}

void PosCatalogProducts::append(const QList<Product> &page)
{
    if (page.isEmpty())
        return;
    m_size += page.size();
    QList<PosCatalogProduct> products;
    products.reserve(page.size());
    // All pages of the list use the same m_kinds, so later pages reuse the kinds of earlier ones.
    for (const Product &product : page)
        products.emplaceBack(product, m_kinds);
    m_pages.append(std::move(products));
    // Running totals, one per page: pages of 50, 50 and 20 products give 50, 100 and 120.
    m_ends.append(m_size);
}

const PosCatalogProduct &PosCatalogProducts::at(qsizetype position) const
{
    Q_ASSERT(position >= 0 && position < m_size);
    // Finds the first page whose end lies above the position. With ends 50 and 100, position 50
    // gives page 1, start 50 and so its first product; lower_bound would wrongly pick page 0.
    const qsizetype page =
        std::upper_bound(m_ends.cbegin(), m_ends.cend(), position) - m_ends.cbegin();
    const qsizetype start = page == 0 ? 0 : m_ends.at(page - 1);
    return m_pages.at(page).at(position - start);
}

bool PosCatalogProducts::extends(const PosCatalogProducts &earlier) const
{
    if (earlier.m_pages.size() > m_pages.size())
        return false;
    // Asks whether the pages share storage, not whether their products are equal: the same
    // products loaded anew give false. An empty earlier list is extended by any list.
    for (qsizetype page = 0; page < earlier.m_pages.size(); ++page) {
        if (!m_pages.at(page).isSharedWith(earlier.m_pages.at(page)))
            return false;
    }
    return true;
}

bool PosCatalogProducts::operator==(const PosCatalogProducts &other) const
{
    // The size check comes first because std::equal does not watch for the end of the other list.
    // Page breaks do not matter.
    return m_size == other.m_size && std::equal(begin(), end(), other.begin(), sameProduct);
}

PosProductSelection::PosProductSelection(PosCatalogProducts products, QList<qsizetype> positions)
    : m_count(positions.size())
{
    // The count was taken in the initializer above, before the positions are moved away here.
    // Copies and parts share this one block.
    m_picked = std::make_shared<const Picked>(Picked{std::move(products), std::move(positions)});
}

PosProductSelection PosProductSelection::mid(qsizetype first, qsizetype count) const
{
    PosProductSelection part = *this;
    // Out-of-range arguments are cut to fit: of 10 products, mid(8, 5) gives the last 2 and
    // mid(12, 3) none. Adding m_first makes a part of a part count from that part's own start.
    part.m_first = m_first + std::clamp<qsizetype>(first, 0, m_count);
    part.m_count = std::clamp<qsizetype>(count, 0, m_first + m_count - part.m_first);
    return part;
}

bool PosProductSelection::operator==(const PosProductSelection &other) const
{
    // Compares the picked products in order, not their positions, so selections from different
    // lists can be equal.
    return m_count == other.m_count && std::equal(begin(), end(), other.begin(), sameProduct);
}
