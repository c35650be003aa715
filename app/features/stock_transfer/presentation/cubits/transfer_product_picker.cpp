/*
 * Product search and selection for a new transfer. Typed text goes from the search field through
 * the search holder to the listener set up in the constructor, which starts a search only for a
 * text not yet applied. Each answer becomes a new state, and the listed rows are rebuilt from it.
 * Selecting a product moves it out of the list into the state, where adding to a form reads it.
 * The applied text ties these steps together: it is set before the same text is submitted, so
 * opening the sheet or selecting a product starts no extra search.
 */
#include "features/stock_transfer/presentation/cubits/transfer_product_picker.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"
#include "features/products/data/models/product_units.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/stock_transfer/presentation/cubits/add_stock_transfer_cubit.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"
#include "platform/state/search_text_cubit.h"

#include <cmath>

// A name's position here is the number roleValue() switches on, so both must change together:
// "stockText" is fourth and is answered by case 3.
QList<QByteArray> TransferPickerRow::roleNames()
{
    return {"productId", "name", "sku", "stockText"};
}

QVariant TransferPickerRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return product.id;
    case 1:
        return product.name;
    case 2:
        return product.sku;
    case 3:
        return TransferFormat::plainDecimal(product.currentStock);
    default:
        return {};
    }
}

TransferProductPicker::TransferProductPicker(QObject *parent)
    : TransferProductPicker(sl<ProductsRepository>(), parent)
{
}

TransferProductPicker::TransferProductPicker(std::shared_ptr<ProductsRepository> products,
                                             QObject *parent)
    : Cubit(TransferPickerState(), parent)
    , m_repository(std::move(products))
    , m_rows(new ListModel<TransferPickerRow>(this))
    , m_fields(new FormModel(this))
    , m_search(new SearchTextCubit(std::chrono::milliseconds(debounceMs), this))
{
    // The picker keeps this field's pointer for the connection below, while the other methods look
    // fields up by these names.
    FormField *searchField = m_fields->add(QStringLiteral("search"));
    m_fields->add(QStringLiteral("quantity"));
    connect(searchField, &FormField::edited, this,
            [this, searchField] { updateSearch(searchField->text()); });
    // Only a newly applied text searches: the states in between repeat the last one.
    m_search->listen(this, [this](const SearchTextState &searched) {
        // The holder also delivers states whose query has not changed, so the last one is
        // remembered and repeats end here.
        if (searched.query == m_searchQuery)
            return;
        m_searchQuery = searched.query;
        if (searched.query != m_applied)
            detach(search(searched.query));
    });
    // Closing the picker closes the search holder too, so the two end together.
    connect(this, &CubitBase::closedChanged, m_search, &CubitBase::close);
    listen(this, [this](const TransferPickerState &delivered) {
        QList<TransferPickerRow> rows;
        for (const Product &product : delivered.products)
            rows.append(TransferPickerRow::of(product));
        m_rows->setRows(std::move(rows));
    });
}

void TransferProductPicker::open(const QString &fromShopId)
{
    // Searches begun before this point become outdated, so a late answer for the previous shop
    // cannot fill the fresh sheet.
    m_generation.invalidate();
    m_shopId = Json::parseInteger(fromShopId);
    m_fields->field(QStringLiteral("search"))->setText(QString());
    // Cleared before the empty text is submitted: the listener then finds it already applied, and
    // the only search is the one started below.
    m_applied.clear();
    m_search->submit(QString());
    emitState({});
    detach(search(QString()));
}

void TransferProductPicker::updateSearch(const QString &text)
{
    m_search->updateSearchQuery(text);
}

QCoro::Task<void> TransferProductPicker::search(QString text)
{
    // Kept as given, before trimming, because the listener compares it with the untrimmed query.
    m_applied = text;
    text = text.trimmed();
    // A copy of the current state, so the products and the selection stay on show while the search
    // runs.
    TransferPickerState loading = state();
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    // The request holds its own reference to the repository and its own copy of the shop, whatever
    // the picker's members become while it waits.
    const auto repository = m_repository;
    const std::optional<qint64> shopId = m_shopId;
    auto action = runAction(
        m_generation, std::move(loading),
        [this, repository, shopId, text]() -> QCoro::Task<TransferPickerState> {
            const Guard alive = guard();
            auto call =
                repository->getProducts(ProductFilters(), pageLimit, text, std::nullopt, shopId);
            const auto answer = co_await std::move(call);
            // The picker may be gone after the wait, so the guard is checked before state()
            // touches it.
            if (!alive)
                co_return TransferPickerState();
            // Read after the wait rather than before, so a change made to the state in the
            // meantime is carried over.
            TransferPickerState next = state();
            // A failed search keeps the products on show.
            if (answer.isRight()) {
                next.status = ActionStatus::Success;
                next.products = answer.rightValue().products;
            } else {
                next.status = ActionStatus::Failure;
                next.errorMessage = answer.leftValue().message;
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            // An exception ends like a failed answer: only the status and message change, and the
            // products stay.
            TransferPickerState failed = state();
            failed.status = ActionStatus::Failure;
            failed.errorMessage = actionErrorText(error);
            return failed;
        });
    co_await std::move(action);
}

// Looks the id up among the listed products only; an id not found there changes nothing.
void TransferProductPicker::select(const QString &productId)
{
    for (const Product &product : state().products) {
        if (product.id != productId)
            continue;
        TransferPickerState next = state();
        next.selected = product;
        next.products.clear();
        emitState(std::move(next)); // frees the list `product` points into
        // The name shown in the field starts no search; a text typed over it does.
        m_applied = state().selected->name;
        m_search->submit(m_applied);
        m_fields->field(QStringLiteral("search"))->setText(m_applied);
        return;
    }
}

// The checks run in order and the first refusal ends the call: with a stock of 3, typing 4.5 of a
// counted product reports the stock, not the whole number. Without a form or a selection it
// returns false with no message.
bool TransferProductPicker::addTo(AddStockTransferCubit *form, const QString &typedQuantity)
{
    if (!form || !state().selected)
        return false;
    const Product &product = *state().selected;
    const double quantity = Json::parseReal(typedQuantity.trimmed()).value_or(0);
    // Text that gives no number counts as 0 and is refused here; the negated form also refuses
    // NaN, which a plain `quantity <= 0` would let through.
    if (!(quantity > 0)) {
        form->refuse(AppLocalizations::tr(QStringLiteral("transfer_err_quantity")));
        return false;
    }
    // The whole stock may be moved: with 5 in stock, 5 passes and 5.5 is refused.
    if (quantity > product.currentStock) {
        form->refuse(AppLocalizations::trArgs(
            QStringLiteral("transfer_err_over_stock"),
            {{QStringLiteral("stock"), TransferFormat::plainDecimal(product.currentStock)}}));
        return false;
    }
    const QString unit = TransferFormat::unitLabel(product.unit);
    const bool countable = ProductUnits::isCountedWhole(product.unit);
    // Goods counted in whole units take whole numbers: the line shows and sends what was typed.
    if (countable && quantity != std::trunc(quantity)) {
        form->refuse(AppLocalizations::trArgs(QStringLiteral("transfer_err_whole_unit"),
                                              {{QStringLiteral("unit"), unit}}));
        return false;
    }
    // The form has the last word: its answer is returned, so false can still come back after the
    // checks here have passed.
    return form->addItem({.productId = product.id,
                          .productName = product.name,
                          .sku = product.sku,
                          .quantity = quantity,
                          .unit = unit,
                          .isCountable = countable,
                          .availableStock = product.currentStock});
}

bool TransferProductPicker::addTo(AddStockTransferCubit *form)
{
    return addTo(form, m_fields->field(QStringLiteral("quantity"))->text());
}

QString TransferProductPicker::selectedName() const
{
    return state().selected ? state().selected->name : QString();
}

QString TransferProductPicker::selectedStockText() const
{
    return state().selected ? TransferFormat::plainDecimal(state().selected->currentStock)
                            : QString();
}
