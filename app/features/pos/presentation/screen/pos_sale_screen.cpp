#include "features/pos/presentation/screen/pos_sale_screen.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/shop_figures/latest_dashboard_stats.h"
#include "core/storage/auth_local_provider.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/person_initials.h"
#include "core/utils/pos_format_utils.h"
#include "core/widgets/printer_picker/printer_picker_request.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/pos/domain/entities/available_stock.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pos_quantity_entry.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "platform/async/detach.h"

#include <QDebug>
#include <algorithm>
#include <iterator>

namespace {

PosSaleScreen::Sources registrySources()
{
    return {
        .cart = sl<PosCartCubit>(),
        .checkout = sl<PosCheckoutCubit>(),
        .makeCatalog =
            [](PosFilterCubit *filter) {
                const auto session = sl<AuthLocalProvider>();
                const auto dashboard =
                    ServiceRegistry::instance().getIfRegistered<LatestDashboardStats>();
                return std::make_unique<PosCatalogCubit>(
                    filter, PosCatalogCubit::Sources{
                                .products = sl<ProductsRepository>(),
                                .ranking = sl<ShopCategoryStatsLocalDataSource>(),
                                .dashboardStats = dashboard ? dashboard->read : nullptr,
                                .activeShopId = [session] { return session->activeShopId(); },
                            });
            },
        .receiptSettings = sl<ReceiptSettingsRepository>(),
        // Without a printer service the sale goes on without the scale and without receipts.
        .printer = ServiceRegistry::instance().getIfRegistered<PrinterService>(),
        .cashierName = [session = sl<AuthLocalProvider>()] { return session->userName(); },
    };
}

QString money(double amount)
{
    return formatPosCurrency(amount, true);
}

} // namespace

PosSaleScreen::PosSaleScreen(QObject *parent)
    : PosSaleScreen(registrySources(), parent)
{
}

PosSaleScreen::PosSaleScreen(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_cart(m_sources.cart)
    , m_checkout(m_sources.checkout)
    , m_filter(std::make_unique<PosFilterCubit>())
    , m_search(searchDelay)
    , m_gridRows(new ListModel<PosGridRow>(this))
    , m_categoryRows(new ListModel<PosCategoryRow>(this))
    , m_cartLineRows(new ListModel<PosCartLineRow>(this))
    , m_lastLineRows(new ListModel<PosThumbnailRow>(this))
    , m_customerRows(new ListModel<PosCustomerRow>(this))
    , m_quickAmountRows(new ListModel<PosQuickAmountRow>(this))
    , m_flow(std::make_shared<PosSaleFlowCubit>(PosSaleFlowCubit::Sources{
          .receiptSettings = m_sources.receiptSettings, .printer = m_sources.printer}))
{
    connect(m_flow->printerPicker(), &PrinterPickerRequest::requested, this,
            &PosSaleScreen::printerPickerRequested);
    // The chips follow the bill and the amount received.
    connect(this, &PosSaleScreen::checkoutChanged, this,
            [this] { m_quickAmountRows->setRows(quickAmountRows()); });
    m_catalog = m_sources.makeCatalog(m_filter.get());
    connect(&m_search, &CubitBase::stateChanged, this,
            [this] { m_filter->setSearchQuery(m_search.query()); });
    connect(m_filter.get(), &CubitBase::stateChanged, this, &PosSaleScreen::filterChanged);
    connect(m_catalog.get(), &CubitBase::stateChanged, this, &PosSaleScreen::onCatalog);
    connect(m_cart.get(), &CubitBase::stateChanged, this, &PosSaleScreen::onCart);
    connect(m_checkout.get(), &CubitBase::stateChanged, this, &PosSaleScreen::onCheckout);
    // What failed before this screen opened was told then.
    m_customersTold = m_checkout->state().customersStatus;
    m_placeTold = m_checkout->state().placeStatus;
    m_checkout->listen(this,
                       [this](const PosCheckoutState &state) { tellCheckoutFailures(state); });
    // A product added, edited, deleted or restocked elsewhere sells as it now is.
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed, this,
            &PosSaleScreen::reloadCatalog);
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::stockChanged, this,
            &PosSaleScreen::reloadCatalog);
    // A due moved or a customer added, edited or deleted elsewhere: the picker shows it.
    connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this,
            [this] { detach(m_checkout->loadCustomers()); });
    // A customer added from this sale's picker (or the one the service named as already having
    // the phone typed there) is the sale's customer, and the picker lists it with its due.
    connect(&CustomerBookChanges::instance(), &CustomerBookChanges::addedForSale, this,
            [this](const Customer &added) {
                // A sale on its way or possibly booked keeps the customer it was sent with.
                if (!checkoutLocked())
                    selectAddedCustomer(added);
                detach(m_checkout->loadCustomers());
            });
    onCatalog();
    onCart();
    onCheckout();
    detach(m_checkout->loadCustomers());
}

PosSaleScreen::~PosSaleScreen()
{
    // First: the flows waiting on it end here, before anything they would touch goes.
    m_flow->close();
    m_search.close();
    m_catalog->close();
    m_filter->close();
    m_checkout->close();
}

// Catalogue.

void PosSaleScreen::onCatalog()
{
    const PosCatalogState &state = m_catalog->state();
    // A search changes only what is shown; the index follows the loaded products, page by page
    // while they load.
    if (!state.allProducts.extends(m_indexedProducts)) {
        m_indexedProducts = {};
        m_positionsById.clear();
    }
    const qsizetype indexed = m_positionsById.size();
    m_indexedProducts = state.allProducts;
    m_positionsById.reserve(m_indexedProducts.size());
    for (qsizetype position = indexed; position < m_indexedProducts.size(); ++position)
        m_positionsById.append(position);
    const auto byId = [this](qsizetype left, qsizetype right) {
        const QString &leftId = m_indexedProducts.at(left).id;
        const QString &rightId = m_indexedProducts.at(right).id;
        return leftId < rightId || (leftId == rightId && left < right);
    };
    std::sort(m_positionsById.begin() + indexed, m_positionsById.end(), byId);
    std::inplace_merge(m_positionsById.begin(), m_positionsById.begin() + indexed,
                       m_positionsById.end(), byId);
    QList<PosCategoryRow> chips;
    for (const ProductCategory &category : state.categories)
        chips.append({category.id, category.name, category.image.value_or(QString())});
    m_categoryRows->setRows(std::move(chips));
    rebuildGrid();
    emit catalogChanged();
    if (state.failuresOverRows > m_catalogFailuresTold) {
        m_catalogFailuresTold = state.failuresOverRows;
        fail(state.errorMessage.value_or(QString()));
    }
}

void PosSaleScreen::fail(const QString &message)
{
    if (message.isEmpty())
        return;
    m_errorMessage = message;
    ++m_failures;
    emit outcomesChanged();
}

void PosSaleScreen::refuseScan(const QString &message)
{
    m_scanErrorMessage = message;
    ++m_scanRefusals;
    emit outcomesChanged();
}

void PosSaleScreen::rebuildGrid()
{
    const PosCatalogState &state = m_catalog->state();
    m_gridRows->setRows(posGridRows(state.categories, state.productsByCategoryId,
                                    state.uncategorizedProducts, m_columns));
}

void PosSaleScreen::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    rebuildGrid();
    emit columnsChanged();
}

QString PosSaleScreen::catalogBody() const
{
    const PosCatalogState &state = m_catalog->state();
    if (state.allProducts.isEmpty() && state.isLoading)
        return QStringLiteral("skeleton");
    if (!state.filteredProducts.isEmpty())
        return QStringLiteral("products");
    // After a failed load the products searched for may be among those that never arrived:
    // the error with its retry, never "nothing found".
    return state.errorMessage ? QStringLiteral("error") : QStringLiteral("empty");
}

QString PosSaleScreen::catalogErrorMessage() const
{
    return m_catalog->state().errorMessage.value_or(QString());
}

QString PosSaleScreen::selectedCategoryId() const
{
    return m_filter->state().categoryId.value_or(QString());
}

PosLayoutMode PosSaleScreen::layoutMode() const
{
    return m_filter->state().layoutMode;
}

void PosSaleScreen::setSearchText(const QString &text)
{
    m_search.updateSearchQuery(text);
}

bool PosSaleScreen::submitSearch(const QString &text)
{
    m_search.submit(text);
    m_filter->setSearchQuery(text);
    const QString code = text.trimmed();
    if (code.isEmpty())
        return false;
    std::optional<QString> onlyId = productIdForCode(code);
    if (!onlyId) {
        const QString query = code.toLower();
        int shown = 0;
        for (const PosCatalogProduct &product : m_catalog->state().allProducts) {
            if (product.manageInventory && product.currentStock <= 0)
                continue;
            if (posCatalogMatches(product, query) && ++shown == 1)
                onlyId = product.id;
            if (shown > 1)
                break;
        }
        if (shown == 0) {
            refuseScan(AppLocalizations::trArgs(QStringLiteral("pos_fast_scan_not_found"),
                                                {{QStringLiteral("code"), code}}));
            emit searchUnmatched();
        }
        if (shown != 1)
            return false;
    }
    detach(tapProductAsync(*onlyId));
    emit searchConsumed();
    return true;
}

void PosSaleScreen::scanCode(const QString &code, bool inPopup)
{
    if (sidePanelCheckout() || m_sheetSale || m_flow->state().printerAsked) {
        refuseScan(AppLocalizations::tr(QStringLiteral("pos_scan_finish_checkout")));
        return;
    }
    // Only the quantity sheet gives way to a scan; a dialog's question waits for its answer.
    if (inPopup && !m_openEntry) {
        refuseScan(AppLocalizations::tr(QStringLiteral("pos_scan_close_dialog")));
        return;
    }
    if (m_openEntry)
        m_openEntry->cancel();
    const std::optional<QString> productId = productIdForCode(code.trimmed());
    if (!productId) {
        refuseScan(AppLocalizations::trArgs(QStringLiteral("pos_fast_scan_not_found"),
                                            {{QStringLiteral("code"), code.trimmed()}}));
        return;
    }
    detach(tapProductAsync(*productId));
}

std::optional<QString> PosSaleScreen::productIdForCode(const QString &code) const
{
    if (code.isEmpty())
        return std::nullopt;
    std::optional<QString> found;
    for (const PosCatalogProduct &product : m_catalog->state().allProducts) {
        if (product.sku.compare(code, Qt::CaseInsensitive) == 0 || product.matchesBarcode(code)) {
            if (found)
                return std::nullopt;
            found = product.id;
        }
    }
    return found;
}

void PosSaleScreen::selectCategory(const QString &categoryId)
{
    m_filter->setCategory(categoryId.isEmpty() ? std::nullopt : std::optional(categoryId));
}

int PosSaleScreen::sectionRow(const QString &categoryId) const
{
    return posSectionHeadingRow(m_gridRows->rows(), categoryId);
}

void PosSaleScreen::followGridTop(int row)
{
    if (row < 0 || row >= m_gridRows->rows().size())
        return;
    m_filter->setCategory(posCategoryAtRow(m_gridRows->rows(), row));
}

void PosSaleScreen::cycleLayoutMode()
{
    m_filter->cycleLayoutMode();
}

void PosSaleScreen::reloadCatalog()
{
    detach(m_catalog->loadCatalog());
}

QVariantMap PosSaleScreen::cardStock(const QString &productId, double inCart) const
{
    const PosCatalogProduct *found = findProduct(productId);
    if (!found || !found->manageInventory)
        return {{QStringLiteral("text"), QString()}, {QStringLiteral("level"), QString()}};
    const Product product = found->product();
    if (posIsAvailableOutOfStock(product, inCart))
        return {{QStringLiteral("text"), AppLocalizations::tr(QStringLiteral("out_of_stock"))},
                {QStringLiteral("level"), QStringLiteral("out")}};
    const QString text =
        formatPosQuantity(posAvailableStock(product, inCart)) + QLatin1Char(' ') + product.unit;
    return {{QStringLiteral("text"), text},
            {QStringLiteral("level"), posIsAvailableLowStock(product, inCart)
                                          ? QStringLiteral("low")
                                          : QStringLiteral("ok")}};
}

double PosSaleScreen::quantityInCart(const QString &productId) const
{
    return m_cartQuantities.value(productId);
}

const PosCatalogProduct *PosSaleScreen::findProduct(const QString &id) const
{
    // The last product of that id: a later page's product wins.
    const auto after = std::upper_bound(m_positionsById.cbegin(), m_positionsById.cend(), id,
                                        [this](const QString &wanted, qsizetype position) {
                                            return wanted < m_indexedProducts.at(position).id;
                                        });
    if (after == m_positionsById.cbegin())
        return nullptr;
    const PosCatalogProduct &product = m_indexedProducts.at(*std::prev(after));
    return product.id == id ? &product : nullptr;
}

std::optional<Product> PosSaleScreen::productById(const QString &id) const
{
    const PosCatalogProduct *found = findProduct(id);
    return found ? std::optional(found->product()) : std::nullopt;
}

// Cart.

void PosSaleScreen::onCart()
{
    const PosCartState &state = m_cart->state();
    QList<PosCartLineRow> lines;
    lines.reserve(state.items.size());
    QHash<QString, double> quantities;
    for (const CartItem &item : state.items)
        quantities[item.product.id] += item.quantity;
    // A notice goes once the seller changed what the cart takes of its product.
    m_stockNotices.removeIf([&](const auto &notice) {
        return std::abs(quantities.value(notice.key()) - notice.value().quantity) >= 1e-9;
    });
    for (const CartItem &item : state.items)
        lines.append({item, m_stockNotices.value(item.product.id).text});
    m_cartLineRows->setRows(std::move(lines));
    QList<PosThumbnailRow> last;
    for (qsizetype i = state.items.size() - 1; i >= 0 && last.size() < 2; --i) {
        const CartItem &item = state.items.at(i);
        last.append({.lineId = item.id,
                     .imageUrl = item.product.imageUrl.value_or(QString()),
                     .weighed = isWeightedUnit(item.product.unit)});
    }
    m_lastLineRows->setRows(std::move(last));
    m_cartQuantities = std::move(quantities);
    // How the hold this screen asked for ended; a hold asked elsewhere (the held orders'
    // "replace the cart") is told there.
    if (m_holdAsked && state.holdStatus != ActionStatus::Loading) {
        m_holdAsked = false;
        m_holdOutcome = state.holdStatus;
    }
    const std::optional<int> rungUp = posRungUpLineRow(m_shownLines, state.items);
    m_shownLines = state.items;
    // A cart that changes while the side panel shows checkout changes the bill it settles; an
    // amount the seller typed stays, the one taken from the old bill follows the new one.
    if (state.sidePanelView == PosSidePanelView::checkout && !m_sheetSale &&
        roundPosMoney(state.total()) != m_billTotal) {
        const bool typed = std::abs(amountReceived() - roundToWholeRupees(m_billTotal)) >= 0.005;
        m_billTotal = roundPosMoney(state.total());
        if (!typed)
            m_checkout->setAmountReceived(roundToWholeRupees(m_billTotal));
        emit checkoutChanged();
    }
    emit cartChanged();
    if (rungUp)
        emit cartLineRungUp(*rungUp);
}

std::optional<CartItem> PosSaleScreen::lineById(const QString &id) const
{
    for (const CartItem &item : m_cart->state().items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

bool PosSaleScreen::cartEmpty() const
{
    return m_cart->state().isEmpty();
}

int PosSaleScreen::lineCount() const
{
    return m_cart->state().productCount();
}

int PosSaleScreen::unitCount() const
{
    return m_cart->state().itemCount();
}

QString PosSaleScreen::cartSubtitleKey() const
{
    const int lines = lineCount();
    const int units = unitCount();
    if (lines == 1 && units <= 1)
        return QStringLiteral("pos_cart_one_item");
    if (units == lines)
        return QStringLiteral("pos_cart_n_items");
    return QStringLiteral("pos_cart_products_units");
}

QString PosSaleScreen::subtotalText() const
{
    return formatPosCurrency(m_cart->state().subtotal(), true);
}

QString PosSaleScreen::gstLabel() const
{
    QList<double> rates;
    for (const CartItem &item : m_cart->state().items) {
        if (item.product.gstRate > 0 && !rates.contains(item.product.gstRate))
            rates.append(item.product.gstRate);
    }
    const QString label = AppLocalizations::tr(QStringLiteral("pos_gst"));
    if (rates.isEmpty())
        return label;
    std::sort(rates.begin(), rates.end());
    QStringList shown;
    for (const double rate : rates)
        shown.append(QString::number(rate) + QLatin1Char('%'));
    return label + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString PosSaleScreen::gstText() const
{
    return formatPosCurrency(m_cart->state().gst(), true);
}

QString PosSaleScreen::roundOffText() const
{
    const double total = m_cart->state().total();
    const double roundOff = roundPosMoney(roundToWholeRupees(total) - total);
    if (roundOff == 0)
        return {};
    return roundOff > 0 ? QStringLiteral("+") + money(roundOff) : money(roundOff);
}

QString PosSaleScreen::totalText() const
{
    return formatPosCurrency(roundToWholeRupees(m_cart->state().total()));
}

bool PosSaleScreen::isSheetExpanded() const
{
    return m_cart->state().isSheetExpanded;
}

ActionStatus::Value PosSaleScreen::holdStatus() const
{
    return m_cart->state().holdStatus == ActionStatus::Loading ? ActionStatus::Loading
                                                               : m_holdOutcome;
}

QString PosSaleScreen::holdErrorMessage() const
{
    return m_holdOutcome == ActionStatus::Failure ? m_cart->state().holdErrorMessage : QString();
}

bool PosSaleScreen::sidePanelCheckout() const
{
    return m_cart->state().sidePanelView == PosSidePanelView::checkout;
}

int PosSaleScreen::heldCount() const
{
    return m_cart->state().orderCounts.heldCount;
}

int PosSaleScreen::deliveryCount() const
{
    return m_cart->state().orderCounts.deliveryCount;
}

bool PosSaleScreen::orderUnanswered() const
{
    return m_cart->state().unansweredOrder.has_value();
}

QString PosSaleScreen::orderUnansweredKey() const
{
    const std::optional<UnansweredOrder> &mark = m_cart->state().unansweredOrder;
    // Without a mark the notice is hidden: the usual text.
    return mark ? mark->textKey() : QStringLiteral("pos_order_may_be_booked");
}

void PosSaleScreen::forgetUnansweredOrder()
{
    m_cart->forgetUnansweredOrder();
}

QString PosSaleScreen::unprintedReceiptNumber() const
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    return unprinted.isEmpty() ? QString() : unprinted.first().result.invoiceNumber;
}

QString PosSaleScreen::unprintedReceiptTotalText() const
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    return unprinted.isEmpty() ? QString() : money(unprinted.first().result.grandTotal);
}

void PosSaleScreen::printUnprintedReceipt()
{
    detach(printUnprintedReceiptAsync());
}

QCoro::Task<void> PosSaleScreen::printUnprintedReceiptAsync()
{
    const QList<BookedSale> unprinted = m_cart->state().unprintedReceipts;
    if (unprinted.isEmpty() || m_reprinting || !m_sources.printer)
        co_return;
    m_reprinting = true;
    const auto flow = m_flow;
    const auto cart = m_cart;
    const auto printer = m_sources.printer;
    const SaleScope scope = cart->state().scope;
    const BookedSale sale = unprinted.first();
    const std::shared_ptr<const void> onItsWay = cart->receiptOnItsWay();
    const std::optional<ReceiptSettings> settings = co_await flow->readSettings();
    if (flow->isClosed())
        co_return;
    if (!settings) {
        m_reprinting = false;
        fail(AppLocalizations::tr(QStringLiteral("receipt_err_load")));
        co_return;
    }
    ReceiptPrintJob job = posSaleReceipt(posReceiptFacts(sale, *settings));
    // Printed later than the sale: it carries the sale's own time.
    if (sale.sent.orderTime.isValid())
        job.orderTime = sale.sent.orderTime;
    const ReceiptOutcome outcome = co_await printReceipt(printer, std::move(job), flow);
    if (outcome == ReceiptOutcome::printed)
        co_await cart->receiptSettled(scope, sale.sent.idempotencyKey);
    if (!flow->isClosed())
        m_reprinting = false;
}

void PosSaleScreen::dismissUnprintedReceipt()
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    if (unprinted.isEmpty() || m_reprinting)
        return;
    detach(m_cart->receiptSettled(m_cart->state().scope, unprinted.first().sent.idempotencyKey));
}

void PosSaleScreen::tapProduct(const QString &productId)
{
    detach(tapProductAsync(productId));
}

QCoro::Task<void> PosSaleScreen::tapProductAsync(QString productId)
{
    const std::optional<Product> product = productById(productId);
    if (!product)
        co_return;
    const double inCart = m_cart->state().quantityForProduct(product->id);
    const bool weighed = isWeightedUnit(product->unit);
    if (product->manageInventory && (!weighed || inCart <= 0) && inCart >= product->currentStock) {
        m_cart->checkStockLimit(*product, inCart + 1);
        co_return;
    }
    if (!weighed) {
        addCounted(*product);
        co_return;
    }
    co_await weighNew(*product);
}

void PosSaleScreen::addCounted(const Product &product)
{
    if (m_cart->checkStockLimit(product, m_cart->state().quantityForProduct(product.id) + 1))
        m_cart->addProduct(product);
}

QCoro::Task<void> PosSaleScreen::weighNew(Product product)
{
    const std::optional<bool> automatic = co_await m_flow->weighingMode();
    if (!automatic)
        co_return; // the screen has gone, or the scale's printer could not be reached
    for (const CartItem &item : m_cart->state().items) {
        if (item.product.id == product.id) {
            co_await editWeightAsync(item.id);
            co_return;
        }
    }
    const auto cart = m_cart;
    showQuantitySheet(product, *automatic, std::nullopt, 0,
                      [cart, product](double quantity) { cart->addProduct(product, quantity); });
}

void PosSaleScreen::editWeight(const QString &lineId)
{
    detach(editWeightAsync(lineId));
}

QCoro::Task<void> PosSaleScreen::editWeightAsync(QString lineId)
{
    const std::optional<CartItem> line = lineById(lineId);
    if (!line || !isWeightedUnit(line->product.unit))
        co_return;
    const std::optional<bool> automatic = co_await m_flow->weighingMode();
    if (!automatic)
        co_return; // the screen has gone, or the scale's printer could not be reached
    const auto cart = m_cart;
    showQuantitySheet(line->product, *automatic, line->quantity, line->quantity,
                      [cart, lineId](double quantity) { cart->updateQuantity(lineId, quantity); });
}

void PosSaleScreen::showQuantitySheet(const Product &product, bool automatic,
                                      std::optional<double> initialQuantity,
                                      double excludeFromStock, std::function<void(double)> confirm)
{
    auto *entry = new PosQuantityEntry(
        {
            .product = product,
            .automaticWeight = automatic,
            .initialQuantity = initialQuantity,
            .excludeFromStock = excludeFromStock,
            .confirm = std::move(confirm),
        },
        m_cart, m_sources.printer, this);
    // The sheet lets the entry go once the sheet itself has gone: its parts read the entry until
    // then. Without a view the entry goes with the screen.
    connect(entry, &PosQuantityEntry::finished, this, [this, entry] {
        if (m_openEntry == entry)
            m_openEntry.clear();
    });
    m_openEntry = entry;
    emit quantitySheetRequested(entry);
    entry->startScale();
}

void PosSaleScreen::increment(const QString &lineId)
{
    const std::optional<CartItem> line = lineById(lineId);
    if (!line)
        return;
    if (m_cart->checkStockLimit(line->product, line->quantity + cartQuantityStep(line->product)))
        m_cart->incrementQuantity(lineId);
}

void PosSaleScreen::decrement(const QString &lineId)
{
    m_cart->decrementQuantity(lineId);
}

void PosSaleScreen::removeLine(const QString &lineId)
{
    m_cart->removeItem(lineId);
}

void PosSaleScreen::removeProduct(const QString &productId)
{
    m_cart->removeProduct(productId);
}

void PosSaleScreen::clearCart()
{
    m_cart->clearCart();
}

void PosSaleScreen::toggleSheet()
{
    m_cart->toggleSheetExpanded();
}

void PosSaleScreen::collapseSheet()
{
    m_cart->collapseSheet();
}

void PosSaleScreen::visited()
{
    detach(m_cart->loadOrderCounts());
    m_cart->consumeExpandSheetOnVisit();
    if (m_shownBefore) {
        reloadCatalog();
        detach(m_checkout->loadCustomers());
    }
    m_shownBefore = true;
}

void PosSaleScreen::noteStockRefusal(const QList<CartItem> &sold)
{
    const QMap<QString, QString> shortages = m_checkout->state().stockShortages;
    if (shortages.isEmpty())
        return;
    QHash<QString, double> quantities;
    for (const CartItem &item : sold)
        quantities[item.product.id] += item.quantity;
    for (auto shortage = shortages.cbegin(); shortage != shortages.cend(); ++shortage)
        m_stockNotices.insert(shortage.key(), {.text = shortage.value(),
                                               .quantity = quantities.value(shortage.key())});
    // The lines are where the seller mends the sale: the cart shows them again.
    if (m_sheetSale) {
        m_sheetSale.reset();
        emit checkoutSheetDone();
    }
    m_cart->showSidePanelCart();
    onCart();
}

void PosSaleScreen::hold()
{
    if (m_cart->state().isEmpty())
        return;
    m_holdAsked = true;
    m_holdOutcome = ActionStatus::Initial;
    emit cartChanged();
    detach(m_cart->holdOrder());
}

// Printer.

void PosSaleScreen::printerPickerFinished(bool connected)
{
    m_flow->printerPickerFinished(connected);
}

// Checkout.

void PosSaleScreen::onCheckout()
{
    const PosCheckoutState &state = m_checkout->state();
    m_customerRows->setRows([&] {
        QList<PosCustomerRow> rows;
        for (const PosCustomer &customer : posFilterCustomers(state.customers, m_customerQuery))
            rows.append({customer});
        return rows;
    }());
    emit checkoutChanged();
}

void PosSaleScreen::tellCheckoutFailures(const PosCheckoutState &state)
{
    const auto failedNow = [](ActionStatus::Value &told, ActionStatus::Value now) {
        const bool failed = now == ActionStatus::Failure && told != ActionStatus::Failure;
        told = now;
        return failed;
    };
    if (failedNow(m_customersTold, state.customersStatus))
        fail(state.customersErrorMessage);
    if (failedNow(m_placeTold, state.placeStatus))
        fail(state.placeErrorMessage);
}

void PosSaleScreen::selectAddedCustomer(const Customer &added)
{
    const QList<PosCustomer> listed = m_checkout->state().customers;
    const auto known = std::find_if(listed.begin(), listed.end(),
                                    [&](const PosCustomer &c) { return c.id == added.id; });
    if (known != listed.end())
        m_checkout->selectCustomer(*known);
    else
        m_checkout->selectCustomer(
            PosCustomer{.id = added.id,
                        .name = added.name,
                        .phone = added.phone,
                        .dueAmount = added.dueAmount(),
                        .walletBalance = std::max(0.0, added.outstandingAmount)});
}

void PosSaleScreen::setCustomerQuery(const QString &query)
{
    if (query == m_customerQuery)
        return;
    m_customerQuery = query;
    onCheckout();
    emit customerQueryChanged();
}

void PosSaleScreen::openCheckout()
{
    detach(openCheckoutAsync());
}

QCoro::Task<void> PosSaleScreen::openCheckoutAsync()
{
    const PosCartState cart = m_cart->state();
    if (cart.isEmpty())
        co_return;
    m_checkout->reloadFailedCustomers();
    const std::optional<PosSaleFlowCubit::CheckoutSettings> read =
        co_await m_flow->checkoutSettings();
    if (!read)
        co_return; // the screen has gone
    m_sheetSale = PendingSale{cart.scope, cart.items, roundPosMoney(cart.total()), read->settings};
    resetCheckout(m_sheetSale->bill);
    emit checkoutChanged();
    emit checkoutSheetRequested();
}

void PosSaleScreen::checkoutSheetDismissed()
{
    if (!m_confirming)
        m_sheetSale.reset();
}

void PosSaleScreen::proceedToCheckout()
{
    detach(proceedToCheckoutAsync());
}

QCoro::Task<void> PosSaleScreen::proceedToCheckoutAsync()
{
    if (m_cart->state().isEmpty())
        co_return;
    m_checkout->reloadFailedCustomers();
    // The side panel reads the settings again while its order is on its way.
    const std::optional<PosSaleFlowCubit::CheckoutSettings> read =
        co_await m_flow->checkoutSettings();
    if (!read)
        co_return; // the screen has gone
    m_sheetSale.reset();
    resetCheckout(roundPosMoney(m_cart->state().total()));
    m_cart->showSidePanelCheckout();
    emit checkoutChanged();
}

// A sale that may be booked goes again as it was sent: the checkout shows that, not a new one.
// While an order is on its way the checkout keeps showing it.
void PosSaleScreen::resetCheckout(double billTotal)
{
    if (m_confirming)
        return;
    const std::optional<UnansweredOrder> &mark = m_cart->state().unansweredOrder;
    const std::optional<PosCheckoutRequest> sent = mark ? mark->sent : std::nullopt;
    m_billTotal = sent ? sent->billTotal : billTotal;
    m_checkout->reset(m_billTotal);
    if (sent)
        m_checkout->showSent(*sent);
}

void PosSaleScreen::backToCart()
{
    m_cart->showSidePanelCart();
}

void PosSaleScreen::confirmCheckout()
{
    detach([](PosSaleScreen *screen) -> QCoro::Task<void> {
        co_await screen->confirmCheckoutAsync();
    }(this));
}

QCoro::Task<bool> PosSaleScreen::confirmCheckoutAsync()
{
    // Guard before anything is awaited: a second press during the settings read or the order
    // call must not start a second order.
    if (m_confirming || m_checkout->state().placeStatus == ActionStatus::Loading)
        co_return false;
    m_confirming = true;
    m_checkoutOutcome = ActionStatus::Initial;
    emit checkoutChanged();
    // Closed first when the screen goes: what follows the order's answer on screen is done
    // only while it is open; the receipt is printed either way.
    const auto flow = m_flow;
    const auto checkout = m_checkout;
    const auto cart = m_cart;
    const auto printer = m_sources.printer;

    PendingSale sale;
    // The side panel's receipt settings are read while the order is on its way, not before.
    std::optional<SettingsRead> settingsRead;
    if (m_sheetSale) {
        sale = *m_sheetSale;
    } else {
        const PosCartState lines = cart->state();
        sale = PendingSale{
            .scope = lines.scope, .items = lines.items, .bill = roundPosMoney(lines.total())};
    }
    // Lines of a shop that is no longer the active one are not sold into its order.
    if (!cart->holdsCurrentScope() || sale.scope != cart->state().scope) {
        m_confirming = false;
        m_checkoutOutcome = ActionStatus::Failure;
        emit checkoutChanged();
        fail(AppLocalizations::tr(QStringLiteral("pos_cart_switching_shop")));
        co_return false;
    }
    // An attempt that got no answer may have been booked: it goes again as it was, with its key.
    const std::optional<UnansweredOrder> mark = cart->state().unansweredOrder;
    if (mark && !mark->sent) {
        // Its mark could not be read: nothing goes until the seller says it was not booked.
        m_confirming = false;
        m_checkoutOutcome = ActionStatus::Failure;
        emit checkoutChanged();
        fail(AppLocalizations::tr(QStringLiteral("pos_order_mark_unreadable")));
        co_return false;
    }
    std::optional<PosCheckoutRequest> request = mark ? mark->sent : std::nullopt;
    if (request) {
        sale.items = request->items;
        sale.bill = request->billTotal;
    } else {
        request = checkout->orderFor(sale.items, sale.bill);
    }
    if (!request) {
        m_confirming = false;
        m_checkoutOutcome = ActionStatus::Failure;
        emit checkoutChanged();
        co_return false;
    }
    // A shop switch while it is on its way does not move it to the new shop.
    request->shopId = sale.scope.shopId;
    if (!m_sheetSale)
        settingsRead.emplace(flow->readSettings());
    if (m_sources.cashierName)
        sale.cashierName = m_sources.cashierName();
    auto sending = cart->orderSending(sale.scope, *request);
    if (!co_await std::move(sending)) {
        // Not sent: with no mark on the device, a restart could not tell that it may be booked.
        if (flow->isClosed())
            co_return false;
        m_confirming = false;
        m_checkoutOutcome = ActionStatus::Failure;
        emit checkoutChanged();
        co_return false;
    }
    auto placing = checkout->place(*request);
    const std::optional<OrderVerdict> verdict = co_await std::move(placing);
    const bool placed = verdict == OrderVerdict::booked;
    if (placed) {
        sale.booked = BookedSale{.sent = *request,
                                 .result = checkout->lastBooked().value_or(PosCheckoutResult{}),
                                 .cashierName = sale.cashierName};
        sale.receiptOnItsWay = cart->receiptOnItsWay();
        // Stored before the sale's mark goes, so a close from here on does not lose the receipt.
        const bool mayPrint = printer && !sale.booked->result.answerUnreadable &&
                              (settingsRead || posPrintsAfterSale(sale.settings));
        if (mayPrint)
            sale.receiptKept = co_await cart->receiptOwed(sale.scope, *sale.booked);
    }
    // The sold lines leave the cart they were sold from even when the screen has closed
    // meanwhile (a shop switch), so they cannot be sold a second time.
    co_await cart->orderAnswered(sale.scope, *request, verdict.value_or(OrderVerdict::unanswered));
    if (flow->isClosed()) {
        if (placed)
            co_await printAfterSale(printer, cart, std::move(sale), std::move(settingsRead), flow);
        co_return placed;
    }
    m_confirming = false;
    if (!placed)
        m_checkoutOutcome = ActionStatus::Failure;
    emit checkoutChanged();
    if (!placed) {
        // Possibly booked: the checkout shows the order as it was sent, which a retry sends.
        if (verdict.value_or(OrderVerdict::unanswered) == OrderVerdict::unanswered)
            checkout->showSent(*request);
        // What the service refused, or may not have booked, was judged on its stock figures:
        // the tiles show them.
        reloadCatalog();
        if (verdict == OrderVerdict::refused)
            noteStockRefusal(sale.items);
        co_return false;
    }
    const bool fromSheet = m_sheetSale.has_value();
    m_sheetSale.reset();
    if (fromSheet)
        emit checkoutSheetDone();
    co_await afterSale(std::move(sale), std::move(settingsRead));
    co_return true;
}

QCoro::Task<void> PosSaleScreen::afterSale(PendingSale sale,
                                           std::optional<SettingsRead> settingsRead)
{
    const auto flow = m_flow;
    const auto cart = m_cart;
    const auto printer = m_sources.printer;
    cart->showSidePanelCart();
    cart->collapseSheet();
    co_await cart->refreshOrderCounts();
    if (!flow->isClosed()) {
        detach(m_catalog->loadCatalog());
        m_checkoutOutcome = ActionStatus::Success;
        emit checkoutChanged();
    }
    co_await printAfterSale(printer, cart, std::move(sale), std::move(settingsRead), flow);
}

QCoro::Task<void> PosSaleScreen::printAfterSale(std::shared_ptr<PrinterService> printer,
                                                std::shared_ptr<PosCartCubit> cart,
                                                PendingSale sale,
                                                std::optional<SettingsRead> settingsRead,
                                                std::shared_ptr<PosSaleFlowCubit> flow)
{
    if (settingsRead)
        sale.settings = co_await std::move(*settingsRead);
    if (!sale.booked)
        co_return;
    const BookedSale booked = *sale.booked;
    const QString key = booked.sent.idempotencyKey;
    // Booked by an earlier attempt, with other details: the seller is told whatever the
    // settings, and there is no answer to print from.
    if (booked.result.bookedBefore) {
        SaleNotices::instance().fail(
            AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
        co_return;
    }
    if (!posPrintsAfterSale(sale.settings) || !printer) {
        if (sale.receiptKept)
            co_await cart->receiptSettled(sale.scope, key);
        co_return;
    }
    // Booked, but without the service's invoice number and figures there is no receipt to print.
    // The screen may have gone by now: the root view tells it.
    if (booked.result.answerUnreadable) {
        SaleNotices::instance().fail(
            AppLocalizations::tr(QStringLiteral("pos_receipt_answer_unreadable")));
        co_return;
    }
    const ReceiptOutcome outcome =
        co_await printReceipt(printer, posSaleReceipt(posReceiptFacts(booked, *sale.settings)), flow);
    if (outcome == ReceiptOutcome::notPrinted)
        cart->receiptNotPrinted(sale.scope, booked);
    else if (sale.receiptKept)
        co_await cart->receiptSettled(sale.scope, key);
}

QCoro::Task<PosSaleScreen::ReceiptOutcome>
PosSaleScreen::printReceipt(std::shared_ptr<PrinterService> printer, ReceiptPrintJob job,
                            std::shared_ptr<PosSaleFlowCubit> flow)
{
    // The screen may have gone by now: the root view tells these.
    const auto notPrinted = [](const QString &key) {
        SaleNotices::instance().fail(AppLocalizations::tr(key));
        return ReceiptOutcome::notPrinted;
    };
    try {
        bool connected = co_await printer->isConnected();
        if (!connected) {
            // Without the screen no printer can be offered: the seller is told instead, also
            // when the screen went while the picker asked.
            if (flow->isClosed())
                co_return notPrinted(QStringLiteral("pos_receipt_not_printed"));
            co_await flow->printerReady();
            if (flow->isClosed())
                co_return notPrinted(QStringLiteral("pos_receipt_not_printed"));
            connected = co_await printer->isConnected();
        }
        if (!connected)
            co_return ReceiptOutcome::declined;
        co_await printer->printReceipt(std::move(job));
        co_return ReceiptOutcome::printed;
    } catch (const PrinterException &error) {
        qWarning().noquote() << "Failed to print receipt:" << error.what();
        co_return notPrinted(error.localizationKey());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Failed to print receipt:" << error.what();
        co_return notPrinted(printerFailureKey(PrinterFailureCode::writeFailed));
    }
}

QString PosSaleScreen::billTotalText() const
{
    return money(m_billTotal);
}

PaymentMethod PosSaleScreen::paymentMethod() const
{
    return m_checkout->state().paymentMethod;
}

double PosSaleScreen::amountReceived() const
{
    return m_checkout->state().amountReceived;
}

QList<PosQuickAmountRow> PosSaleScreen::quickAmountRows() const
{
    QList<PosQuickAmountRow> options;
    for (const PosQuickAmount &option : posQuickAmounts(m_billTotal)) {
        options.append({
            .amount = option.amount,
            .label = formatPosCurrency(option.amount),
            .exact = option.exact,
            .selected = std::abs(amountReceived() - option.amount) < 0.005,
        });
    }
    return options;
}

PosSettlementView PosSaleScreen::settlement() const
{
    return PosSettlementView::of(m_checkout->state().settlementFor(m_billTotal));
}

bool PosSaleScreen::checkoutLocked() const
{
    return checkoutStatus() == ActionStatus::Loading || orderUnanswered();
}

ActionStatus::Value PosSaleScreen::checkoutStatus() const
{
    return m_confirming || m_checkout->state().placeStatus == ActionStatus::Loading
               ? ActionStatus::Loading
               : m_checkoutOutcome;
}

bool PosSaleScreen::hasCustomer() const
{
    return m_checkout->state().selectedCustomer.has_value();
}

QString PosSaleScreen::customerName() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? customer->name : QString();
}

QString PosSaleScreen::customerId() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? customer->id : QString();
}

QString PosSaleScreen::customerInitials() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? personInitials(customer->name) : QString();
}

bool PosSaleScreen::isDelivery() const
{
    return m_checkout->state().isDelivery;
}

QString PosSaleScreen::validationErrorKey() const
{
    return m_checkout->state().validationError.value_or(QString());
}

ActionStatus::Value PosSaleScreen::customersStatus() const
{
    return m_checkout->state().customersStatus;
}

void PosSaleScreen::retryCustomers()
{
    m_checkout->reloadFailedCustomers();
}

void PosSaleScreen::setPaymentMethod(PaymentMethods::Value method)
{
    if (checkoutLocked())
        return;
    switch (method) {
    case PaymentMethod::Cash:
        m_checkout->setPaymentMethod(PaymentMethod::Cash);
        break;
    case PaymentMethod::Upi:
    case PaymentMethod::Card:
        m_checkout->setPaymentMethod(method, m_billTotal);
        break;
    case PaymentMethod::Credit:
    case PaymentMethod::Split:
        break;
    }
}

void PosSaleScreen::setAmountReceived(double amount)
{
    if (checkoutLocked())
        return;
    m_checkout->setAmountReceived(amount);
}

void PosSaleScreen::selectCustomer(const QString &customerId)
{
    if (checkoutLocked())
        return;
    for (const PosCustomer &customer : m_checkout->state().customers) {
        if (customer.id == customerId) {
            m_checkout->selectCustomer(customer);
            return;
        }
    }
}

void PosSaleScreen::clearCustomer()
{
    if (checkoutLocked())
        return;
    m_checkout->selectCustomer(std::nullopt);
}

void PosSaleScreen::setDelivery(bool isDelivery)
{
    if (checkoutLocked())
        return;
    m_checkout->toggleDelivery(isDelivery);
}
