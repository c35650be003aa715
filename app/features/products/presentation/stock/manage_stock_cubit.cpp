/*
 * Carries one stock edit from the sheet to the repository. openFor() fills the state from a
 * product, the setters edit it, and save() checks the quantity before saveNow() runs
 * readAndWrite() as an action. That reads the held stock first and writes only when it equals the
 * stock shown; otherwise movedTo() puts the held stock in the state and the user has to save
 * again. The preview and the write both compute through StockAdjustment::preview(), so the result
 * shown and the result sent follow the same arithmetic.
 */
#include "features/products/presentation/stock/manage_stock_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/products/data/models/product_units.h"
#include "features/products/domain/entities/catalogue_numbers.h"
#include "features/products/domain/repositories/products_repository.h"
#include "platform/async/detach.h"

#include <QLocale>
#include <cmath>

namespace StockAdjustment {

namespace {
// Rounds to thousandths, which removes binary noise: 0.1 + 0.2 is 0.30000000000000004 and becomes
// 0.3.
double toGrams(double stock)
{
    return std::round(stock * 1000) / 1000;
}
} // namespace

// Unreadable text gives none. The result may be negative, as removing 8 from 5 gives -3; the
// callers decide what to do with that. The default case is Set, where the quantity itself is the
// new stock.
std::optional<double> preview(StockMode::Value mode, double current, const QString &text)
{
    const std::optional<double> quantity = CatalogueNumbers::readPlainDecimal(text);
    if (!quantity)
        return std::nullopt;
    switch (mode) {
    case StockMode::Add:
        return toGrams(current + *quantity);
    case StockMode::Remove:
        return toGrams(current - *quantity);
    default:
        return toGrams(*quantity);
    }
}

// Returns the text key of the first rule broken, or an empty string when the quantity passes, so
// the order decides which message shows: removing 2.5 from 2 of a unit counted whole reports the
// whole units, not the missing stock.
QString check(StockMode::Value mode, double current, const QString &text, const QString &unit)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("err_stock_empty");
    const std::optional<double> quantity = CatalogueNumbers::readPlainDecimal(text);
    if (!quantity)
        return QStringLiteral("err_stock_invalid");
    // Add is also limited by its sum, since two amounts within the limit can exceed it together.
    if (*quantity > CatalogueNumbers::maxStock ||
        (mode == StockMode::Add && current + *quantity > CatalogueNumbers::maxStock))
        return QStringLiteral("err_number_too_large");
    if (ProductUnits::isCountedWhole(unit) && *quantity != std::trunc(*quantity))
        return QStringLiteral("err_stock_whole_units");
    if (mode == StockMode::Remove && *quantity > current)
        return QStringLiteral("err_stock_insufficient");
    return {};
}

QString stockText(double stock)
{
    return QString::number(toGrams(stock), 'g', QLocale::FloatingPointShortest);
}

// Compares after rounding, so a stock of 0.1 + 0.2 equals one of 0.3 and does not count as
// changed.
bool sameStock(double left, double right)
{
    return toGrams(left) == toGrams(right);
}

} // namespace StockAdjustment

ManageStockCubit::ManageStockCubit(QObject *parent)
    : ManageStockCubit(sl<ProductsRepository>(), parent)
{
}

ManageStockCubit::ManageStockCubit(std::shared_ptr<ProductsRepository> repository, QObject *parent)
    : Cubit(ManageStockState(), parent)
    , m_repository(std::move(repository))
{
}

void ManageStockCubit::open(const QVariant &product)
{
    // A variant holding another type is ignored, and the state of the last opening stays.
    if (product.metaType() == QMetaType::fromType<Product>())
        openFor(product.value<Product>());
}

void ManageStockCubit::openFor(const Product &product)
{
    // saveNow() runs its action under m_opening, so the former opening is ended before the new
    // product's state is put in place.
    m_opening.invalidate();
    m_product = product;
    emit productChanged();
    // Fields not named here return to their defaults, which clears the errors and status of the
    // last edit.
    emitState({.currentStock = product.currentStock,
               .mode = StockMode::Set,
               .quantityText = StockAdjustment::stockText(product.currentStock)});
}

void ManageStockCubit::dismiss()
{
    m_opening.invalidate();
}

QString ManageStockCubit::unit() const
{
    return ProductUnits::formUnit(m_product.unit);
}

QString ManageStockCubit::currentStockText() const
{
    return StockAdjustment::stockText(state().currentStock);
}

// Set starts from the current stock, while Add and Remove start blank. Typed text is replaced even
// when the same mode is chosen again. During a save the mode stays as it was sent.
void ManageStockCubit::setMode(StockMode::Value mode)
{
    if (status() == ActionStatus::Loading)
        return;
    ManageStockState next = state();
    next.mode = mode;
    next.fieldError.clear();
    next.quantityText =
        mode == StockMode::Set ? StockAdjustment::stockText(next.currentStock) : QString();
    emitState(std::move(next));
}

void ManageStockCubit::setQuantityText(const QString &text)
{
    ManageStockState next = state();
    next.quantityText = text;
    next.fieldError.clear(); // a new quantity is checked on the next save
    emitState(std::move(next));
}

std::optional<double> ManageStockCubit::previewValue() const
{
    return StockAdjustment::preview(state().mode, state().currentStock, state().quantityText);
}

QString ManageStockCubit::previewText() const
{
    const std::optional<double> value = previewValue();
    return value ? StockAdjustment::stockText(*value) : QString();
}

void ManageStockCubit::save()
{
    if (status() == ActionStatus::Loading)
        return;
    ManageStockState checked = state();
    checked.fieldError = StockAdjustment::check(checked.mode, checked.currentStock,
                                                checked.quantityText, m_product.unit);
    // Published whether or not the check passed, so an earlier field error also disappears once
    // the quantity is valid.
    emitState(checked);
    if (!checked.fieldError.isEmpty())
        return;
    // check() has no test for a result below zero in Set or Add, so such a result is stopped here,
    // before the repository is asked.
    const std::optional<double> newStock = previewValue();
    if (!newStock || *newStock < 0) {
        // Told each time it is tried: from Initial to Failure again.
        ManageStockState refused = checked;
        refused.status = ActionStatus::Initial;
        emitState(refused);
        refused.status = ActionStatus::Failure;
        refused.errorMessage = AppLocalizations::tr(QStringLiteral("err_stock_invalid"));
        emitState(std::move(refused));
        return;
    }
    detachReported(saveNow());
}

namespace manage_stock_detail {

// Everything but the status and message is kept, so the typed quantity is still there for another
// try. An empty message is replaced by the general one.
ManageStockState failedWith(ManageStockState state, const QString &message)
{
    state.status = ActionStatus::Failure;
    state.errorMessage = message.isEmpty()
                             ? AppLocalizations::tr(QStringLiteral("toast_stock_update_error"))
                             : message;
    return state;
}

// The service holds `held`, not the stock the sheet showed: show it, and the result of the
// quantity on it, and wait for the user to save again. A Set field still holding the shown
// stock follows the new one.
ManageStockState movedTo(ManageStockState state, double held)
{
    // Has to run before currentStock is overwritten, as it compares with the stock that was shown.
    // With 10 shown and 7 held, an untouched "10" becomes "7", while a typed "12" stays.
    if (state.mode == StockMode::Set &&
        state.quantityText == StockAdjustment::stockText(state.currentStock))
        state.quantityText = StockAdjustment::stockText(held);
    state.stockMoved = true;
    state.currentStock = held;
    state.status = ActionStatus::Initial;
    return state;
}

// Reads the stock the service holds, and when it is the one the sheet showed, sends the result
// on condition that it still is.
QCoro::Task<ManageStockState> readAndWrite(std::shared_ptr<ProductsRepository> repository,
                                           QString productId, ManageStockState asked)
{
    auto read = repository->getProductDetails(productId);
    const Either<Failure, Product> held = co_await std::move(read);
    if (held.isLeft())
        co_return failedWith(asked, held.leftValue().message);
    const double readStock = held.rightValue().currentStock;
    // With 10 shown and 7 held, removing 3 would give 4 and not the 7 the user saw previewed, so
    // nothing is written.
    if (!StockAdjustment::sameStock(readStock, asked.currentStock))
        co_return movedTo(asked, readStock);
    const double newStock =
        StockAdjustment::preview(asked.mode, readStock, asked.quantityText).value_or(readStock);
    // readStock goes along as the condition of the write, which covers a change made between the
    // read above and this call.
    auto write = repository->updateProductStock(productId, newStock, readStock);
    const Either<Failure, StockWrite> written = co_await std::move(write);
    if (written.isLeft())
        co_return failedWith(asked, written.leftValue().message);
    if (written.rightValue() == StockWrite::stockMoved) {
        // The answer says only that the stock moved, so the new figure has to be read before it
        // can be shown.
        auto reread = repository->getProductDetails(productId);
        const Either<Failure, Product> now = co_await std::move(reread);
        if (now.isLeft())
            co_return failedWith(asked, now.leftValue().message);
        co_return movedTo(asked, now.rightValue().currentStock);
    }
    ManageStockState saved = asked;
    saved.status = ActionStatus::Success;
    saved.currentStock = newStock;
    co_return saved;
}

} // namespace manage_stock_detail

QCoro::Task<void> ManageStockCubit::saveNow()
{
    namespace d = manage_stock_detail;
    // The repository, the product id and the state are copied, so the running task does not depend
    // on members that openFor() may replace meanwhile.
    const auto repository = m_repository;
    const QString productId = m_product.id;
    ManageStockState asked = state();
    // The notice and error of an earlier try are cleared in the copy that every outcome is built
    // from, so they do not reappear with this one.
    asked.stockMoved = false;
    asked.errorMessage.clear();
    ManageStockState loading = asked;
    loading.status = ActionStatus::Loading;
    auto action = runAction(
        m_opening, loading,
        [repository, productId, asked]() { return d::readAndWrite(repository, productId, asked); },
        [asked](const std::exception_ptr &error) {
            // With an empty fallback here, an error that yields no text gets its general message
            // from failedWith().
            return d::failedWith(asked, actionErrorText(error, QString()));
        });
    co_await std::move(action);
}
