/*
 * Holds the quantity of one product while the seller types, steps, adds quick weights or lets the
 * scale fill it in, and hands it to the setup's confirm callback. Steps and quick weights go
 * through applyManualCandidate(), typed text through typed(); both check the stock with the cart
 * and end the scale's feed through lockManual(). m_quantity and m_fieldText are kept apart,
 * because half-typed text need not be a number yet. The view asks accepts() before it passes text
 * to typed(), and startScale() is to be called once after construction. After confirm() or
 * cancel() has set m_finished, scale readings are ignored.
 */
#include "features/pos/presentation/screen/pos_quantity_entry.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_service.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/entities/available_stock.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"

#include <QRegularExpression>
#include <QVariantMap>
#include <cmath>
#include <limits>

namespace {

// Decides the step, the quick weights and whether decimals are allowed; only whole refuses them.
enum class UnitKind { kilogram, volume, whole };

// Spaces and case do not matter, so " KG " is a kilogram. A unit not listed here, an empty one
// included, counts as whole.
UnitKind unitKindOf(const QString &unit)
{
    const QString lower = unit.trimmed().toLower();
    if (lower == QLatin1String("kg"))
        return UnitKind::kilogram;
    if (lower == QLatin1String("l") || lower == QLatin1String("litre") ||
        lower == QLatin1String("ml"))
        return UnitKind::volume;
    return UnitKind::whole;
}

using Preset = PosQuickWeightRow;

// The label is also the row's key, so no two presets of one unit may share it. Outside kilograms
// it is built from the value and the product's own unit: 0.5 with "L" gives "0.500 l".
QList<Preset> presetsFor(const QString &unit)
{
    const UnitKind kind = unitKindOf(unit);
    if (kind == UnitKind::kilogram)
        return {{0.025, QStringLiteral("25 g")}, {0.05, QStringLiteral("50 g")},
                {0.25, QStringLiteral("250 g")}, {0.5, QStringLiteral("500 g")},
                {1.0, QStringLiteral("1 kg")},   {2.0, QStringLiteral("2 kg")}};
    const QList<double> values = kind == UnitKind::volume
                                     ? QList<double>{0.025, 0.05, 0.25, 0.5, 1.0, 2.0}
                                     : QList<double>{1, 2, 5, 10};
    QList<Preset> presets;
    for (const double value : values)
        presets.append(
            {value, QString::number(value, 'f', 3) + QLatin1Char(' ') + unit.trimmed().toLower()});
    return presets;
}

// Never below zero, to three decimals.
double heldQuantity(double value)
{
    // Going through text rounds to what the field can show and drops the remainder of binary
    // fractions: 0.1 + 0.2 becomes 0.3.
    return QString::number(std::max(0.0, value), 'f', 3).toDouble();
}

} // namespace

PosQuantityEntry::PosQuantityEntry(Setup setup, std::shared_ptr<PosCartCubit> cart,
                                   std::shared_ptr<PrinterService> printer, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_presetRows(new ListModel<PosQuickWeightRow>(this))
    , m_cart(std::move(cart))
    , m_printer(std::move(printer))
{
    // An edited line keeps its quantity, a fraction of a whole-number unit included (a line
    // stepped to 1.25 litres in the cart).
    m_quantity = heldQuantity(m_setup.initialQuantity.value_or(0));
    m_fieldText = fieldTextFor(m_quantity);
    m_presetRows->setRows(presetsFor(m_setup.product.unit));
    // The refusal is told in the language shown.
    connect(m_cart.get(), &CubitBase::shownTextsChanged, this, &PosQuantityEntry::changed);
}

// The printer is shared and can outlive this entry. Disconnecting a connection that was never made
// does nothing.
PosQuantityEntry::~PosQuantityEntry()
{
    disconnect(m_weightConnection);
    disconnect(m_stateConnection);
}

// Does nothing for products not sold by weight or without automatic weight.
void PosQuantityEntry::startScale()
{
    if (!m_setup.automaticWeight || !isWeightedUnit(m_setup.product.unit) || !m_printer ||
        m_finished)
        return;
    // The link as it stands: connected, with its device recorded.
    const bool connected = m_printer->connectionState() == PrinterConnectionState::connected &&
                           m_printer->connectedDevice().has_value();
    if (!connected) {
        m_scaleUnavailable = true;
        emit changed();
        return;
    }
    m_weightConnection =
        connect(m_printer.get(), &PrinterService::weightChanged, this, &PosQuantityEntry::onWeight);
    m_stateConnection = connect(m_printer.get(), &PrinterService::connectionStateChanged, this,
                                &PosQuantityEntry::onConnectionState);
    // followsScale() has just become true.
    emit changed();
}

void PosQuantityEntry::onWeight(double weight)
{
    if (m_manualLock || m_finished)
        return;
    const double allowed = allowedStock();
    // A reading of 2.5 with 2 allowed is held at 2. For untracked products the limit is infinite,
    // so the reading stands.
    m_quantity = weight > allowed ? allowed : weight;
    m_fieldText = fieldTextFor(m_quantity);
    emit fieldTextChanged();
    emit changed();
}

// Only a lost or failed link matters; other states pass. The last weight stays as the quantity,
// and the feed is not taken up again when the link returns.
void PosQuantityEntry::onConnectionState(PrinterConnectionState state)
{
    if (state != PrinterConnectionState::disconnected &&
        state != PrinterConnectionState::connectionFailed)
        return;
    disconnect(m_weightConnection);
    m_weightConnection = {};
    // A disconnect the seller asked for ends the feed without being told as a failure.
    if (!m_printer->consumeUserInitiatedDisconnect()) {
        m_scaleErrorMessage = AppLocalizations::tr(QStringLiteral("receipt_err_connection_lost"));
        ++m_scaleFailures;
    }
    emit changed();
}

bool PosQuantityEntry::isFractional() const
{
    return unitKindOf(m_setup.product.unit) != UnitKind::whole;
}

double PosQuantityEntry::step() const
{
    switch (unitKindOf(m_setup.product.unit)) {
    case UnitKind::kilogram:
        return 0.025;
    case UnitKind::volume:
        return 0.05;
    case UnitKind::whole:
        break;
    }
    return 1;
}

// Whole units drop the fraction instead of rounding: a line of 1.25 stepped up by 1 makes 2.25 and
// becomes 2.
double PosQuantityEntry::normalized(double value) const
{
    return heldQuantity(isFractional() ? value : std::trunc(value));
}

QString PosQuantityEntry::fieldTextFor(double value) const
{
    // A whole-number unit may still hold a fraction from an edited line, which must stay visible:
    // 3 shows as "3", 1.25 as "1.250". Three kilograms show as "3.000".
    const bool whole = !isFractional() && value == std::trunc(value);
    return QString::number(value, 'f', whole ? 0 : 3);
}

double PosQuantityEntry::inCart() const
{
    return m_cart->state().quantityForProduct(m_setup.product.id);
}

double PosQuantityEntry::allowedStock() const
{
    if (!m_setup.product.manageInventory)
        return std::numeric_limits<double>::infinity();
    // The edited line must not count against itself: with 10 in stock and 4 in the cart, 3 of them
    // from this line, 10 - (4 - 3) leaves 9.
    return m_setup.product.currentStock - (inCart() - m_setup.excludeFromStock);
}

bool PosQuantityEntry::stockAllows(double candidate) const
{
    // The cart is given the total it would hold, not the quantity alone: 5 entered with 4 in the
    // cart and 3 excluded asks for 6.
    return m_cart->checkStockLimit(m_setup.product, candidate + inCart() - m_setup.excludeFromStock,
                                   m_setup.excludeFromStock);
}

// One way: the lock is not lifted again, so after a manual change the scale cannot overwrite the
// quantity in this entry.
void PosQuantityEntry::lockManual()
{
    if (m_manualLock)
        return;
    m_manualLock = true;
    disconnect(m_weightConnection);
    m_weightConnection = {};
}

// Rewrites the field as well, unlike an accepted edit in typed(), which leaves the text as the
// seller wrote it.
void PosQuantityEntry::setQuantity(double value)
{
    m_quantity = normalized(value);
    m_fieldText = fieldTextFor(m_quantity);
    emit fieldTextChanged();
    emit changed();
}

// The first rule broken gives the reason. A second point, as in "1.2.3", falls under the three
// decimals rule for fractional units. Empty text and a lone point pass, since they occur on the
// way to a number.
bool PosQuantityEntry::accepts(const QString &text)
{
    static const QRegularExpression digitsAndPoints(QStringLiteral("^[0-9.]*$"));
    static const QRegularExpression threeDecimals(QStringLiteral("^\\d*\\.?\\d{0,3}$"));
    QString reason;
    if (!digitsAndPoints.match(text).hasMatch())
        reason = QStringLiteral("pos_quantity_digits_only");
    else if (!isFractional() && text.contains(QLatin1Char('.')))
        reason = QStringLiteral("pos_quantity_whole_units");
    else if (!threeDecimals.match(text).hasMatch())
        reason = QStringLiteral("pos_quantity_three_decimals");
    // changed() is sent only when the reason differs, so repeating the same wrong key does not
    // notify again.
    if (reason != m_refusalKey) {
        m_refusalKey = reason;
        emit changed();
    }
    return reason.isEmpty();
}

QString PosQuantityEntry::refusal() const
{
    if (m_refusalKey.isEmpty())
        return {};
    return AppLocalizations::trArgs(m_refusalKey, {{QStringLiteral("unit"), unit().toLower()}});
}

void PosQuantityEntry::typed(const QString &text)
{
    // Text this class wrote itself is no edit. Without this return, a field reporting a scale
    // reading back would lock the scale out.
    if (text == m_fieldText)
        return;
    lockManual();
    m_refusalKey.clear();
    m_fieldText = text;
    if (text.isEmpty()) {
        m_quantity = 0;
        emit changed();
        return;
    }
    bool parsed = false;
    const double value = text.toDouble(&parsed);
    // Text that is no number yet, such as a lone point, stays in the field while the quantity
    // keeps its last value.
    if (!parsed) {
        emit changed();
        return;
    }
    if (stockAllows(value)) {
        m_quantity = normalized(value);
        emit changed();
    } else {
        // Too much for the stock: the field goes back to the last accepted quantity. With 10
        // pieces allowed, typing "12" after "1" returns to 1.
        setQuantity(m_quantity);
    }
}

// The stock is checked before the lock, so a refused step or quick weight leaves the scale
// feeding.
void PosQuantityEntry::applyManualCandidate(double candidate)
{
    if (!stockAllows(candidate))
        return;
    lockManual();
    setQuantity(candidate);
}

void PosQuantityEntry::stepUp()
{
    applyManualCandidate(normalized(m_quantity + step()));
}

void PosQuantityEntry::stepDown()
{
    // Cannot go below zero: 0.01 kg less a step of 0.025 is held at 0.
    applyManualCandidate(normalized(m_quantity - step()));
}

void PosQuantityEntry::applyPreset(int index)
{
    const QList<Preset> all = presetsFor(m_setup.product.unit);
    if (index < 0 || index >= all.size())
        return;
    // Quick weights add up: 250 g on top of 0.5 kg makes 0.75. The index fits the rows shown
    // because both lists come from the same unit.
    applyManualCandidate(normalized(m_quantity + all.at(index).value));
}

void PosQuantityEntry::setToMax()
{
    // Untracked products have no maximum; allowedStock() would put infinity into the quantity.
    if (!m_setup.product.manageInventory)
        return;
    m_quantity = allowedStock();
    m_fieldText = fieldTextFor(m_quantity);
    emit fieldTextChanged();
    emit changed();
}

void PosQuantityEntry::confirm()
{
    if (m_finished || !canConfirm())
        return;
    // Set before the callback, so a confirm or cancel arriving from within it does nothing and
    // finished() is sent once.
    m_finished = true;
    if (m_setup.confirm)
        m_setup.confirm(m_quantity);
    emit finished();
}

void PosQuantityEntry::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

QString PosQuantityEntry::priceText() const
{
    return formatPosCurrency(m_setup.product.price) + QLatin1Char('/') + m_setup.product.unit;
}

// Takes the whole cart into account, the edited line included, whereas allowedStockText() leaves
// that line out.
QString PosQuantityEntry::availableStockText() const
{
    return QString::number(posAvailableStock(m_setup.product, inCart()), 'f', 3);
}

bool PosQuantityEntry::stockLow() const
{
    return posIsAvailableLowStock(m_setup.product, inCart());
}

bool PosQuantityEntry::stockOut() const
{
    return posIsAvailableOutOfStock(m_setup.product, inCart());
}

QString PosQuantityEntry::allowedStockText() const
{
    if (!m_setup.product.manageInventory)
        return {};
    return QString::number(allowedStock(), 'f', 3) + QLatin1Char(' ') +
           m_setup.product.unit.trimmed().toLower();
}

// Asks only whether some stock is left; whether a full step fits is decided in
// applyManualCandidate().
bool PosQuantityEntry::canStepUp() const
{
    return !m_setup.product.manageInventory || m_quantity < allowedStock();
}

bool PosQuantityEntry::canConfirm() const
{
    return m_quantity > 0 && (!m_setup.product.manageInventory || m_quantity <= allowedStock());
}

// The quantity can exceed the stock without a manual change: an edited line's quantity is taken
// over unchecked, and the cart may change meanwhile. canConfirm() is false for as long as that
// lasts.
bool PosQuantityEntry::showMaxChip() const
{
    return m_setup.product.manageInventory && m_quantity > allowedStock();
}

QString PosQuantityEntry::amountText() const
{
    return formatPosCurrency(m_quantity * m_setup.product.price);
}
