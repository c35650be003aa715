/*
 * Checks a product form, tidies its values and sends it to the repository as a new or changed
 * product. saveProduct and updateProduct both end in send, where an absent opened product means an
 * add. A draft that fails the check ends in a Failure state without a request; otherwise the state
 * goes to Loading and then to the outcome.
 */
#include "features/products/presentation/form/add_product_cubit.h"

#include "core/localization/app_localizations.h"
#include "features/products/data/models/product_units.h"
#include "features/products/domain/repositories/products_repository.h"

#include <QDateTime>
#include <cmath>

namespace {

// A failure's text to show: a text key ("err_...") as its text, anything else word for word.
QString shownFailure(const QString &message)
{
    return message.startsWith(u"err_") ? AppLocalizations::tr(message) : message;
}

} // namespace

AddProductCubit::AddProductCubit(std::shared_ptr<ProductsRepository> repository, QObject *parent)
    : Cubit(AddProductState(), parent)
    , m_repository(std::move(repository))
{
}

// Returns the text key of the first rule broken, or an empty string when the draft passes, so the
// order of the tests decides which message is shown.
QString AddProductCubit::check(const Product &draft, const std::optional<Product> &opened)
{
    // Lets an old fractional stock stand while other fields are edited. A product opened with 2.5
    // of a whole-counted unit can be renamed, but changing the stock to 3.5 is refused. Units are
    // compared in their form version, so two spellings of one form unit are no change.
    const bool stockTouched =
        !opened || opened->currentStock != draft.currentStock ||
        ProductUnits::formUnit(opened->unit) != ProductUnits::formUnit(draft.unit);
    if (draft.name.trimmed().isEmpty())
        return QStringLiteral("err_product_name");
    if (draft.sku.trimmed().isEmpty())
        return QStringLiteral("err_sku");
    if (draft.categoryId.trimmed().isEmpty())
        return QStringLiteral("err_category");
    // Written as a negated >= so that NaN is refused along with negative numbers; a plain < 0
    // would let NaN through. Zero is allowed.
    if (!(draft.price >= 0))
        return QStringLiteral("err_price_invalid");
    if (!(draft.currentStock >= 0))
        return QStringLiteral("err_stock_invalid");
    if (stockTouched && ProductUnits::isCountedWhole(draft.unit) &&
        draft.currentStock != std::trunc(draft.currentStock))
        return QStringLiteral("err_stock_whole_units");
    if (!(draft.lowStockThreshold >= 0))
        return QStringLiteral("err_threshold_invalid");
    return {};
}

Product AddProductCubit::normalised(Product draft)
{
    draft.name = draft.name.trimmed();
    draft.sku = draft.sku.trimmed().toUpper();
    if (draft.description)
        draft.description = draft.description->trimmed();
    if (draft.barcode && draft.barcode->trimmed().isEmpty())
        draft.barcode.reset();
    // The single image is always derived from the list, replacing whatever the draft held, so the
    // two can't disagree; an empty list clears it.
    draft.imageUrl =
        draft.imageUrls.isEmpty() ? std::nullopt : std::optional<QString>(draft.imageUrls.first());
    return draft;
}

QCoro::Task<void> AddProductCubit::saveProduct(Product draft)
{
    draft.id = QStringLiteral("p-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // A new product has no sales or purchases yet, so any such figures in the draft are
    // overwritten. An edit skips this and keeps the figures it was given.
    draft.gstRate = 0;
    draft.totalSold = 0;
    draft.revenueGenerated = 0;
    draft.lastSoldDate.reset();
    draft.lastPurchasedDate.reset();
    draft.lastPurchasedQuantity.reset();
    draft.weeklySalesTrend.reset();
    draft.monthlySalesTrend.reset();
    return send(std::move(draft), std::nullopt);
}

QCoro::Task<void> AddProductCubit::updateProduct(Product edited, Product opened)
{
    return send(std::move(edited), std::move(opened));
}

QCoro::Task<void> AddProductCubit::send(Product product, std::optional<Product> opened)
{
    // Runs on the draft as typed, before normalised(); check trims the required texts itself, so a
    // name of spaces is still refused.
    if (const QString failed = check(product, opened); !failed.isEmpty()) {
        emitState({.status = ActionStatus::Failure, .errorMessage = shownFailure(failed)});
        co_return;
    }
    const auto repository = m_repository;
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [repository, product = normalised(std::move(product)),
         opened = std::move(opened)]() -> QCoro::Task<AddProductState> {
            // Captures are const inside this lambda, so local copies are made that can be moved
            // into the call.
            Product sent = product;
            std::optional<Product> before = opened;
            // A starting value only; both branches below replace it before it is read.
            Either<Failure, bool> result = Either<Failure, bool>::right(false);
            if (before)
                result = co_await repository->updateProduct(std::move(sent), std::move(*before));
            else
                result = co_await repository->addProduct(std::move(sent));
            if (result.isLeft())
                co_return AddProductState{.status = ActionStatus::Failure,
                                          .errorMessage = shownFailure(result.leftValue().message)};
            co_return AddProductState{.status = ActionStatus::Success};
        },
        [](const std::exception_ptr &error) {
            return AddProductState{.status = ActionStatus::Failure,
                                   .errorMessage = actionErrorText(error)};
        });
    co_await std::move(action);
}
