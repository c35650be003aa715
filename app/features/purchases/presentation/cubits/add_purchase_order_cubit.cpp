/*
 * Runs the new order form around one state value: an edit copies the state or its lines, changes
 * the copy and emits it, and a listener rebuilds the row model from what was delivered. The
 * expected date, notes, sync id and field errors are members outside that state. Totals are
 * computed from the lines at each read, so they are not stored anywhere. Saving takes a snapshot
 * of the form, checks it, and only then calls the repository; the outcome comes back as the
 * state's status and message.
 */
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"
#include "core/utils/shop_time.h"
#include "core/utils/uuid_utils.h"
#include "core/widgets/date_selection.h"
#include "features/purchases/domain/entities/supplier.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"

#include <QLocale>

namespace {

// The days an expected date may fall on.
const QDate firstExpectedDate(2000, 1, 1);
const QDate lastExpectedDate(2101, 1, 1);

} // namespace

AddPurchaseOrderCubit::AddPurchaseOrderCubit(QObject *parent)
    : AddPurchaseOrderCubit(sl<PurchasesRepository>(), parent)
{
}

AddPurchaseOrderCubit::AddPurchaseOrderCubit(std::shared_ptr<PurchasesRepository> repository,
                                             QObject *parent)
    : Cubit(AddPurchaseOrderState(), parent)
    , m_repository(std::move(repository))
    , m_lines(new ListModel<OrderLineRow>(this))
    , m_syncId(UuidUtils::generateV4())
    , m_expectedAt(ShopTime::now())
{
    // The row model is a mirror: each delivered state replaces its rows, so lines must be changed
    // through the state, or the next delivery overwrites the change.
    listen(this, [this](const AddPurchaseOrderState &delivered) {
        QList<OrderLineRow> rows;
        rows.reserve(delivered.lines.size());
        for (const PurchaseOrderItem &line : delivered.lines)
            rows.append(OrderLineRow::of(line));
        m_lines->setRows(std::move(rows));
    });
}

AddPurchaseOrderCubit::~AddPurchaseOrderCubit() = default;

void AddPurchaseOrderCubit::selectSupplier(const QString &id, const QString &name)
{
    AddPurchaseOrderState next = state();
    next.supplierId = id;
    next.supplierName = name;
    emitState(std::move(next));
    // Only the supplier error is cleared; the items error is passed back unchanged because
    // setErrors replaces both texts.
    setErrors(QString(), m_itemsError);
}

void AddPurchaseOrderCubit::selectSupplierOf(const QVariant &supplier)
{
    // A variant that holds no supplier leaves the current choice as it is.
    if (supplier.canConvert<Supplier>()) {
        const Supplier chosen = supplier.value<Supplier>();
        selectSupplier(chosen.id, chosen.name);
    }
}

QStringList AddPurchaseOrderCubit::productIds() const
{
    QStringList ids;
    for (const PurchaseOrderItem &line : state().lines)
        ids.append(line.productId);
    return ids;
}

void AddPurchaseOrderCubit::setLines(QList<PurchaseOrderItem> lines)
{
    AddPurchaseOrderState next = state();
    next.lines = std::move(lines);
    emitState(std::move(next));
}

// Keeps one line per product, which stepQuantity and removeItem rely on when they look lines up by
// product id. The total is recomputed and the caller's totalCost ignored: 2 units at 10 followed
// by 3 at 12 become 5 at 12, total 60.
void AddPurchaseOrderCubit::addItem(const PurchaseOrderItem &item)
{
    QList<PurchaseOrderItem> lines = state().lines;
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const PurchaseOrderItem &line) {
        return line.productId == item.productId;
    });
    if (same == lines.end()) {
        PurchaseOrderItem added = item;
        added.totalCost = added.quantity * added.unitCost;
        lines.append(added);
    } else {
        same->quantity += item.quantity;
        same->unitCost = item.unitCost;
        same->gstRate = item.gstRate;
        same->totalCost = same->quantity * same->unitCost;
    }
    setLines(std::move(lines));
    setErrors(m_supplierError, QString());
}

void AddPurchaseOrderCubit::stepQuantity(const QString &productId, int step)
{
    QList<PurchaseOrderItem> lines = state().lines;
    for (PurchaseOrderItem &line : lines) {
        // The limit applies to the result, so 2.5 can step down to 1.5, but 1.5 stays because 0.5
        // would be below 1.
        if (line.productId == productId && line.quantity + step >= 1) {
            line.quantity += step;
            line.totalCost = line.quantity * line.unitCost;
        }
    }
    setLines(std::move(lines));
}

void AddPurchaseOrderCubit::removeItem(const QString &productId)
{
    QList<PurchaseOrderItem> lines = state().lines;
    lines.removeIf([&](const PurchaseOrderItem &line) { return line.productId == productId; });
    setLines(std::move(lines));
}

void AddPurchaseOrderCubit::setExpectedDate(const QDate &date)
{
    // The comparison uses midnight because that is what gets stored. The form opens with the
    // current time, so picking today normally still changes the value and emits the signal.
    const QDateTime midnight = ShopTime::startOfDay(date);
    if (!date.isValid() || date < firstExpectedDate || date > lastExpectedDate ||
        midnight == m_expectedAt)
        return;
    m_expectedAt = midnight;
    emit expectedAtChanged();
}

void AddPurchaseOrderCubit::offerExpectedDate(DateSelection *picker) const
{
    if (picker)
        picker->reset(m_expectedAt.date(), firstExpectedDate, lastExpectedDate);
}

void AddPurchaseOrderCubit::takeExpectedDate(const DateSelection *picker)
{
    if (picker)
        setExpectedDate(picker->date());
}

QString AddPurchaseOrderCubit::expectedDateText() const
{
    // The English locale is fixed, so month names do not follow the system language.
    return QLocale(QLocale::English).toString(m_expectedAt.date(), QStringLiteral("dd MMM yyyy"));
}

double AddPurchaseOrderCubit::subtotal() const
{
    double sum = 0;
    for (const PurchaseOrderItem &line : state().lines)
        sum += line.totalCost;
    return sum;
}

double AddPurchaseOrderCubit::tax() const
{
    double sum = 0;
    // The rate is a percentage applied per line, so lines with different rates add up correctly:
    // 200 at 18 gives 36.
    for (const PurchaseOrderItem &line : state().lines)
        sum += line.totalCost * line.gstRate / 100;
    return sum;
}

QString AddPurchaseOrderCubit::subtotalText() const
{
    return PurchaseTexts::money(subtotal());
}

QString AddPurchaseOrderCubit::taxText() const
{
    return PurchaseTexts::money(tax());
}

QString AddPurchaseOrderCubit::grandTotalText() const
{
    // Adds the raw amounts rather than the two formatted texts.
    return PurchaseTexts::money(subtotal() + tax());
}

void AddPurchaseOrderCubit::setErrors(QString supplier, QString items)
{
    // Stays silent when neither text changed, so edits that clear an already empty error emit
    // nothing.
    if (supplier == m_supplierError && items == m_itemsError)
        return;
    m_supplierError = std::move(supplier);
    m_itemsError = std::move(items);
    emit errorsChanged();
}

void AddPurchaseOrderCubit::save()
{
    // The caller does not wait; it learns the outcome from the state.
    detach(saveAsync());
}

QCoro::Task<void> AddPurchaseOrderCubit::saveAsync()
{
    if (saving())
        co_return;
    // The checks and the request both use this copy of the form.
    const AddPurchaseOrderState form = state();
    const std::optional<qint64> supplierId = Json::parseInteger(form.supplierId);
    // Ids that cannot be read as integers become 0 as a placeholder; the error texts set below end
    // the save before such an order is sent.
    AddPurchaseOrderParams params{.supplierId = supplierId.value_or(0),
                                  .expectedAt = m_expectedAt,
                                  .notes = m_notes.trimmed(),
                                  .syncId = m_syncId};
    // An order without lines starts out as unreadable and so gets the items error too.
    bool linesReadable = !form.lines.isEmpty();
    for (const PurchaseOrderItem &line : form.lines) {
        const std::optional<qint64> productId = Json::parseInteger(line.productId);
        linesReadable = linesReadable && productId.has_value();
        params.items.append({.productId = productId.value_or(0),
                             .quantity = line.quantity,
                             .unitCost = line.unitCost});
    }
    // Must run before the check that follows, which reads the stored texts; it also clears errors
    // left from an earlier attempt.
    setErrors(supplierId ? QString() : AppLocalizations::tr(QStringLiteral("po_err_supplier")),
              linesReadable ? QString() : AppLocalizations::tr(QStringLiteral("po_err_items")));
    if (!m_supplierError.isEmpty() || !m_itemsError.isEmpty()) {
        AddPurchaseOrderState failed = form;
        failed.status = ActionStatus::Failure;
        failed.errorMessage = AppLocalizations::tr(QStringLiteral("err_fill_required"));
        // The counter takes part in the state's equality, so a second refusal with the same text
        // still differs from the first.
        ++failed.refusals;
        emitState(std::move(failed));
        co_return;
    }
    const auto repository = m_repository;
    AddPurchaseOrderState loading = form;
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    auto action = runAction(
        std::move(loading),
        [this, repository, params]() -> QCoro::Task<AddPurchaseOrderState> {
            // Taken before the wait because the form may be closed while the call runs; it is
            // tested before any member is touched again.
            const Guard alive = guard();
            auto call = repository->addPurchaseOrder(params);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return AddPurchaseOrderState(); // dropped by the action
            // Starts from the state as it is after the wait, not from the earlier copy, so lines
            // edited meanwhile are kept.
            AddPurchaseOrderState next = state();
            if (answer.isLeft()) {
                next.status = ActionStatus::Failure;
                // No verdict: the order may be booked. Its sync id stays, so a save of the same
                // order is booked once and a changed one is the service's to refuse.
                next.errorMessage = PurchaseTexts::shownMessage(answer.leftValue().keyedWriteText(
                    AppLocalizations::tr(QStringLiteral("po_save_may_be_booked"))));
                // Told that the earlier attempt went through (the orders are read again), that
                // order is settled: the next save is an order of its own, under a new sync id.
                if (answer.leftValue().earlierAttemptDone)
                    m_syncId = UuidUtils::generateV4();
            } else {
                next.status = ActionStatus::Success;
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            // An exception says nothing about whether the order was booked, so the sync id is left
            // alone and the next save repeats it.
            AddPurchaseOrderState failed = state();
            failed.status = ActionStatus::Failure;
            failed.errorMessage = PurchaseTexts::shownMessage(actionErrorText(error, QString()));
            return failed;
        });
    co_await std::move(action);
}
