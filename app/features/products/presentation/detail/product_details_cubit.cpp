/*
 * Holds one product with the progress of its load and delete, and turns its fields into the values
 * a page shows. Loads and deletes go to the repository and end in a new state, while catalogue
 * signals either patch the stock in place or start another load. The getters store nothing: they
 * read the current state through shown(), which supplies an empty product when none is loaded.
 * Results that arrive late are merged into the state of that moment, so a delete doesn't undo a
 * stock change made while it ran.
 */
#include "features/products/presentation/detail/product_details_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/shop_time.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/product_figures.h"

#include <QLocale>

ProductDetailsCubit::ProductDetailsCubit(QObject *parent)
    : ProductDetailsCubit(sl<ProductsRepository>(), parent)
{
}

ProductDetailsCubit::ProductDetailsCubit(std::shared_ptr<ProductsRepository> repository,
                                         QObject *parent)
    : Cubit(ProductDetailsState(), parent)
    , m_repository(std::move(repository))
{
    // The signal is shared by the whole catalogue, so the id is compared first; stock news about
    // other products, or before one is loaded, is ignored. Passing this as the context object ends
    // the connection when the cubit is destroyed.
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::stockChanged, this,
            [this](const QString &changedId, double stock) {
                if (state().product && state().product->id == changedId)
                    applyLocalStock(stock);
            });
    // A product was added, edited or deleted somewhere: the shown one is read again, unless its
    // own delete runs (the page goes once it is confirmed).
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed, this, [this] {
        if (state().product && state().deleteStatus != ActionStatus::Loading)
            load(state().product->id);
    });
}

ProductDetailsCubit::~ProductDetailsCubit() = default;

// The two member pointers tell runCall which status and error fields belong to this request, so
// the last lambda has to store only the product. The request lambda owns its copies of the
// repository pointer and the id.
QCoro::Task<void> ProductDetailsCubit::loadProductDetails(QString productId)
{
    const auto repository = m_repository;
    return runCall(
        m_loads, &ProductDetailsState::status, &ProductDetailsState::errorMessage,
        [repository, productId] { return repository->getProductDetails(productId); },
        [](ProductDetailsState &next, const Product &product) { next.product = product; });
}

QCoro::Task<void> ProductDetailsCubit::deleteProduct(QString productId)
{
    // Checked before any state is emitted, so a second request made during a delete neither
    // reaches the repository nor clears the running one's status.
    if (state().deleteStatus == ActionStatus::Loading)
        co_return;
    // Starts from a copy of the current state, so the product stays on show while its delete runs.
    ProductDetailsState deleting = state();
    deleting.deleteStatus = ActionStatus::Loading;
    deleting.deleteErrorMessage.clear();
    QCoro::Task<void> action = runAction(
        std::move(deleting),
        [this, productId]() -> QCoro::Task<ProductDetailsState> {
            // Must be taken before the co_await below, since the cubit may be destroyed while the
            // repository works.
            const auto alive = guard();
            const auto repository = m_repository;
            const Either<Failure, bool> answer = co_await repository->deleteProduct(productId);
            // state() can't be read once the object is gone; a blank state merely satisfies the
            // return type.
            if (!alive)
                co_return ProductDetailsState();
            // Read after the wait and not before it, so that a load or stock change that arrived
            // meanwhile is kept and only the delete fields differ.
            ProductDetailsState next = state();
            if (answer.isLeft()) {
                next.deleteStatus = ActionStatus::Failure;
                next.deleteErrorMessage = answer.leftValue().message;
            } else {
                // Not confirmed: nothing happened, nothing to tell.
                next.deleteStatus =
                    answer.rightValue() ? ActionStatus::Success : ActionStatus::Initial;
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            // A thrown error ends in the same two fields as a Left answer, so the page needs one
            // way of telling a failed delete.
            ProductDetailsState failed = state();
            failed.deleteStatus = ActionStatus::Failure;
            failed.deleteErrorMessage = actionErrorText(error);
            return failed;
        });
    co_await std::move(action);
}

void ProductDetailsCubit::applyLocalStock(double newStock)
{
    if (!state().product)
        return;
    // Only the product is replaced; the load and delete statuses stay as they were, so a stock
    // change can't pass for a finished load.
    ProductDetailsState next = state();
    next.product = next.product->withStock(newStock);
    emitState(std::move(next));
}

void ProductDetailsCubit::load(const QString &productId)
{
    detachReported(loadProductDetails(productId));
}

void ProductDetailsCubit::remove()
{
    // The id comes from the product on show, so without a loaded product there is nothing to
    // delete and no request is made.
    if (state().product)
        detachReported(deleteProduct(state().product->id));
}

// Lets the getters skip the check for a missing product. The reference may point into the current
// state, so use it at once and don't keep it past the next emitState.
const Product &ProductDetailsCubit::shown() const
{
    static const Product none;
    return state().product ? *state().product : none;
}

QString ProductDetailsCubit::productId() const
{
    return shown().id;
}

QString ProductDetailsCubit::name() const
{
    return shown().name;
}

QString ProductDetailsCubit::sku() const
{
    return shown().sku;
}

QString ProductDetailsCubit::categoryName() const
{
    return shown().categoryName;
}

QString ProductDetailsCubit::unit() const
{
    return shown().unit;
}

QString ProductDetailsCubit::description() const
{
    return shown().description.value_or(QString());
}

QStringList ProductDetailsCubit::images() const
{
    return shown().displayImages();
}

QVariant ProductDetailsCubit::productValue() const
{
    return state().product ? QVariant::fromValue(*state().product) : QVariant();
}

QString ProductDetailsCubit::priceText() const
{
    return ProductFigures::wholeNumber(shown().price);
}

QString ProductDetailsCubit::stockText() const
{
    return ProductFigures::wholeNumber(shown().currentStock);
}

QString ProductDetailsCubit::thresholdText() const
{
    return ProductFigures::wholeNumber(shown().lowStockThreshold);
}

QString ProductDetailsCubit::stockLevel() const
{
    return ProductFigures::stockLevelKey(
        stockLevelOf(shown().currentStock, shown().lowStockThreshold));
}

double ProductDetailsCubit::stockFill() const
{
    return ProductFigures::stockFill(shown().currentStock, shown().lowStockThreshold);
}

bool ProductDetailsCubit::hasLastPurchase() const
{
    // Both halves are needed: a quantity of 5 without a date counts as no purchase.
    return shown().lastPurchasedQuantity && shown().lastPurchasedDate;
}

QString ProductDetailsCubit::lastPurchasedQuantity() const
{
    // An unknown quantity reads as 0 here; hasLastPurchase tells it apart from a recorded zero.
    return ProductFigures::wholeNumber(shown().lastPurchasedQuantity.value_or(0));
}

QString ProductDetailsCubit::lastPurchasedDate() const
{
    if (!shown().lastPurchasedDate)
        return {};
    // The locale is fixed, so month names stay English whatever language the app uses, as in "Mar
    // 05, 2024".
    return QLocale(QLocale::English)
        .toString(ShopTime::date(*shown().lastPurchasedDate), QStringLiteral("MMM dd, yyyy"));
}

QString ProductDetailsCubit::soldText() const
{
    return QString::number(shown().totalSold);
}

QString ProductDetailsCubit::revenueDigits() const
{
    // The digits and the thousands flag come from the same calculation on the same revenue. Show
    // them together, because the digits alone don't tell their scale.
    return ProductFigures::compactRevenue(shown().revenueGenerated).digits;
}

bool ProductDetailsCubit::revenueInThousands() const
{
    return ProductFigures::compactRevenue(shown().revenueGenerated).inThousands;
}

QString ProductDetailsCubit::lastSoldKey() const
{
    // Measured from the time of this call and not from when the product was loaded. lastSoldDays
    // does the same, and the two are meant to be read as a pair.
    return ProductFigures::lastSold(shown().lastSoldDate, ShopTime::now()).key;
}

int ProductDetailsCubit::lastSoldDays() const
{
    return int(ProductFigures::lastSold(shown().lastSoldDate, ShopTime::now()).days);
}
