/*
 * Holds one order line as the user types it and works out its figures. The texts are the source of
 * truth: subtotal, tax and total are parsed from them again at each read, with unreadable input
 * counted as 0. addTo() parses the same texts strictly, setting error messages or passing a
 * finished item to the order form. Changes of product and changes of text have separate signals,
 * and choosing or clearing a product sends both.
 */
#include "features/purchases/presentation/cubits/purchase_line_draft.h"

#include "core/localization/app_localizations.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "core/utils/pos_format_utils.h"
#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"
#include "features/purchases/presentation/cubits/purchase_quantity.h"
#include "features/purchases/presentation/purchase_texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace purchase_line_detail {
// A unit cost as typed: rupees with at most two decimals, 0 or more.
std::optional<double> unitCostOf(const QString &typed)
{
    // Accepts one to nine digits with an optional point and up to two decimals: 12, 12. and 12.50
    // match, while .5, -1, 12.345 and blank text do not.
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{0,2})?$"));
    const QString text = typed.trimmed();
    return amount.match(text).hasMatch() ? std::optional<double>(text.toDouble()) : std::nullopt;
}
} // namespace purchase_line_detail

PurchaseLineDraft::PurchaseLineDraft(QObject *parent)
    : QObject(parent)
{
}

void PurchaseLineDraft::choose(const QVariant &product)
{
    if (product.canConvert<Product>())
        chooseProduct(product.value<Product>());
}

void PurchaseLineDraft::chooseProduct(const Product &product)
{
    m_product = product;
    m_quantityText = QStringLiteral("1");
    // Fixed notation with two decimals suits the pattern in unitCostOf(): a price of 42.5 becomes
    // 42.50.
    m_unitCostText = QString::number(product.price, 'f', 2);
    m_quantityError.clear();
    m_unitCostError.clear();
    emit productChanged();
    emit changed();
}

void PurchaseLineDraft::clear()
{
    m_product.reset();
    m_quantityText = QStringLiteral("1");
    // Left blank, unlike in chooseProduct(), as there is no price to suggest; the typed cost then
    // reads as 0.
    m_unitCostText.clear();
    m_quantityError.clear();
    m_unitCostError.clear();
    emit productChanged();
    emit changed();
}

QString PurchaseLineDraft::productName() const
{
    return m_product ? m_product->name : QString();
}

QString PurchaseLineDraft::skuLine() const
{
    if (!m_product)
        return {};
    QString line = QStringLiteral("SKU ") + m_product->sku;
    if (!m_product->categoryName.isEmpty())
        line += QStringLiteral(" · ") + m_product->categoryName;
    return line;
}

QString PurchaseLineDraft::stockText() const
{
    if (!m_product)
        return {};
    return AppLocalizations::tr(QStringLiteral("po_current_stock")) + QStringLiteral(": ") +
           formatPoQuantity(m_product->currentStock) + u' ' + unitLabel();
}

QString PurchaseLineDraft::unitLabel() const
{
    return m_product ? formatPosUnitLabel(m_product->unit) : QString();
}

QString PurchaseLineDraft::priceHint() const
{
    return m_product ? AppLocalizations::trArgs(
                           QStringLiteral("po_selling_price_hint"),
                           {{QStringLiteral("price"), PurchaseTexts::money(m_product->price)}})
                     : QString();
}

bool PurchaseLineDraft::wholeUnits() const
{
    return PurchaseQuantity::wholeUnitsOnly(m_product ? m_product->unit : QString());
}

void PurchaseLineDraft::setQuantityText(const QString &text)
{
    // Setting the same text again is silent, which keeps a two-way binding from looping and leaves
    // a shown error in place.
    if (text == m_quantityText)
        return;
    m_quantityText = text;
    // The error belonged to the old text. The new text is not judged until addTo() runs.
    m_quantityError.clear();
    emit changed();
}

void PurchaseLineDraft::setUnitCostText(const QString &text)
{
    if (text == m_unitCostText)
        return;
    m_unitCostText = text;
    m_unitCostError.clear();
    emit changed();
}

void PurchaseLineDraft::setQuantity(double quantity)
{
    // Zero and negative amounts are ignored rather than raised to the minimum, whereas 0.0004 is
    // raised to 0.001.
    if (quantity <= 0)
        return;
    setQuantityText(formatPoQuantity(std::clamp(quantity, 0.001, PurchaseQuantity::maximum)));
}

void PurchaseLineDraft::stepQuantity(int step)
{
    // Unreadable text counts as 1, so a step of +1 gives 2; 2.5 steps to 3.5. Clamping comes
    // before the call because setQuantity() ignores 0: stepping 1 down by 1 gives 0.001 instead of
    // doing nothing.
    const std::optional<double> typed = Json::parseReal(m_quantityText.trimmed());
    setQuantity(std::clamp(typed.value_or(1) + step, 0.001, PurchaseQuantity::maximum));
}

// Uses the same reader and unit as addTo(), so a quantity that addTo() would refuse shows figures
// of 0.
double PurchaseLineDraft::typedQuantity() const
{
    return PurchaseQuantity::read(m_quantityText, m_product ? m_product->unit : QString())
        .value.value_or(0);
}

double PurchaseLineDraft::typedUnitCost() const
{
    return purchase_line_detail::unitCostOf(m_unitCostText).value_or(0);
}

// gstRate is a percentage added on top of the cost: 2 units at 50.00 with a rate of 18 give a
// subtotal of 100 and a tax of 18.
double PurchaseLineDraft::tax() const
{
    return m_product ? subtotal() * m_product->gstRate / 100 : 0;
}

QString PurchaseLineDraft::subtotalText() const
{
    return PurchaseTexts::money(subtotal());
}

QString PurchaseLineDraft::taxLabel() const
{
    if (!m_product || m_product->gstRate <= 0)
        return {};
    return AppLocalizations::trArgs(
        QStringLiteral("po_line_gst"),
        {{QStringLiteral("rate"),
          QString::number(CheckedNumber::clamped<qint64>(m_product->gstRate))}});
}

QString PurchaseLineDraft::taxText() const
{
    return PurchaseTexts::money(tax());
}

QString PurchaseLineDraft::totalText() const
{
    // Adds the computed numbers, not the formatted subtotal and tax texts.
    return PurchaseTexts::money(subtotal() + tax());
}

bool PurchaseLineDraft::addTo(AddPurchaseOrderCubit *form)
{
    // With no product or no form there is nothing to check, so it answers false without setting an
    // error.
    if (!m_product || !form)
        return false;
    const PurchaseQuantity quantity = PurchaseQuantity::read(m_quantityText, m_product->unit);
    const std::optional<double> unitCost = purchase_line_detail::unitCostOf(m_unitCostText);
    // Both fields are judged before any return, so two bad entries show both errors at once, and a
    // good entry clears its old error. quantity.error is a translation key, not finished text.
    m_quantityError = quantity.value ? QString() : AppLocalizations::tr(quantity.error);
    m_unitCostError = unitCost ? QString() : AppLocalizations::tr(QStringLiteral("po_err_price"));
    // Must come before the early return, or the view would not learn of the new errors.
    emit changed();
    if (!quantity.value || !unitCost)
        return false;
    // totalCost is the cost before tax; the rate travels beside it. The draft keeps its product
    // and texts afterwards, until clear() or another choice.
    form->addItem({.productId = m_product->id,
                   .productName = m_product->name,
                   .quantity = *quantity.value,
                   .unitCost = *unitCost,
                   .totalCost = *quantity.value * *unitCost,
                   .gstRate = m_product->gstRate,
                   .unit = m_product->unit});
    return true;
}
