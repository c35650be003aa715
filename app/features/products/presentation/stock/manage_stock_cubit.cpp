#include "features/products/presentation/stock/manage_stock_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/widgets/app_snackbar.h"
#include "features/products/data/models/product_units.h"
#include "features/products/domain/repositories/products_repository.h"
#include "platform/async/detach.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace StockAdjustment {

namespace {
double toGrams(double stock)
{
    return std::round(stock * 1000) / 1000;
}
} // namespace

std::optional<double> readQuantity(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toDouble();
}

std::optional<double> preview(StockMode::Value mode, double current, const QString &text)
{
    const std::optional<double> quantity = readQuantity(text);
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

QString check(StockMode::Value mode, double current, const QString &text, const QString &unit)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("err_stock_empty");
    const std::optional<double> quantity = readQuantity(text);
    if (!quantity)
        return QStringLiteral("err_stock_invalid");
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
    if (product.metaType() == QMetaType::fromType<Product>())
        openFor(product.value<Product>());
}

void ManageStockCubit::openFor(const Product &product)
{
    m_opening.invalidate();
    ++m_openings;
    m_product = product;
    emit productChanged();
    emitState(
        {.mode = StockMode::Set, .quantityText = StockAdjustment::stockText(product.currentStock)});
}

void ManageStockCubit::dismiss()
{
    m_opening.invalidate();
    ++m_openings;
}

QString ManageStockCubit::unit() const
{
    return ProductUnits::formUnit(m_product.unit);
}

QString ManageStockCubit::currentStockText() const
{
    return StockAdjustment::stockText(m_product.currentStock);
}

void ManageStockCubit::setMode(StockMode::Value mode)
{
    if (status() == ActionStatus::Loading)
        return;
    ManageStockState next = state();
    next.mode = mode;
    next.quantityText =
        mode == StockMode::Set ? StockAdjustment::stockText(m_product.currentStock) : QString();
    emitState(std::move(next));
}

void ManageStockCubit::setQuantityText(const QString &text)
{
    ManageStockState next = state();
    next.quantityText = text;
    emitState(std::move(next));
}

std::optional<double> ManageStockCubit::previewValue() const
{
    return StockAdjustment::preview(state().mode, m_product.currentStock, state().quantityText);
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
    checked.fieldError = StockAdjustment::check(checked.mode, m_product.currentStock,
                                                checked.quantityText, m_product.unit);
    emitState(checked);
    if (!checked.fieldError.isEmpty())
        return;
    const std::optional<double> newStock = previewValue();
    if (!newStock || *newStock < 0) {
        AppSnackbar::error(AppLocalizations::tr(QStringLiteral("err_stock_invalid")));
        return;
    }
    detachReported(saveNow(*newStock));
}

QCoro::Task<void> ManageStockCubit::saveNow(double newStock)
{
    const auto repository = m_repository;
    const QString productId = m_product.id;
    ManageStockState loading = state();
    loading.status = ActionStatus::Loading;
    ManageStockState done = state();
    const Guard alive = guard();
    const quint64 opening = m_openings;
    auto action = runAction(
        m_opening, loading,
        [repository, productId, newStock, done]() -> QCoro::Task<ManageStockState> {
            const Either<Failure, bool> result =
                co_await repository->updateProductStock(productId, newStock);
            ManageStockState answer = done;
            if (result.isLeft()) {
                answer.status = ActionStatus::Failure;
                answer.message = result.leftValue().message;
            } else {
                answer.status = ActionStatus::Success;
            }
            co_return answer;
        },
        [done](const std::exception_ptr &error) {
            ManageStockState failed = done;
            failed.status = ActionStatus::Failure;
            failed.message = actionErrorText(error, QString());
            return failed;
        });
    co_await std::move(action);
    if (!alive || opening != m_openings)
        co_return;
    if (status() == ActionStatus::Success) {
        AppSnackbar::success(AppLocalizations::tr(QStringLiteral("toast_stock_update_success")));
        emit stockSaved(newStock);
    } else if (status() == ActionStatus::Failure) {
        const QString message =
            state().message.isEmpty()
                ? AppLocalizations::tr(QStringLiteral("toast_stock_update_error"))
                : state().message;
        AppSnackbar::error(message);
    }
}
