/*
 * Runs the new-transfer form from loading the shops to sending the transfer. An edit copies the
 * current state, changes the copy and emits it; the listener set up in the constructor then
 * refills the line and shop models from what was emitted. Checks that fail go through refuse(),
 * which leaves the entered data as it was. Submitting repeats the review's checks, picks old or
 * new ids by what m_sent and m_unsettled remember of earlier attempts, and announces the result to
 * the open lists. Edits are turned away while a submission runs and after it succeeds.
 */
#include "features/stock_transfer/presentation/cubits/add_stock_transfer_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"
#include "core/utils/shop_time.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "features/stock_transfer/domain/stock_transfer_changes.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QUuid>
#include <cmath>

AddStockTransferCubit::AddStockTransferCubit(QObject *parent)
    : AddStockTransferCubit(sl<StockTransfersRepository>(), sl<ShopsRepository>(), parent)
{
}

AddStockTransferCubit::AddStockTransferCubit(std::shared_ptr<StockTransfersRepository> transfers,
                                             std::shared_ptr<ShopsRepository> shops,
                                             QObject *parent)
    : Cubit(AddStockTransferState(), parent)
    , m_transfers(std::move(transfers))
    , m_shops(std::move(shops))
    , m_lines(new ListModel<TransferLineRow>(this))
    , m_shopOptions(new ListModel<ChoiceOption>(this))
    , m_fields(new FormModel(this))
{
    FormField *noteField = m_fields->add(QStringLiteral("note"));
    connect(noteField, &FormField::edited, this,
            [this, noteField] { updateNote(noteField->text()); });
    // Both models are derived from the state and replaced whole here, so a change made directly to
    // their rows would be lost at the next delivery.
    listen(this, [this](const AddStockTransferState &delivered) {
        QList<TransferLineRow> rows;
        for (const TransferItem &item : delivered.items)
            rows.append(TransferLineRow::of(item));
        m_lines->setRows(std::move(rows));
        QList<ChoiceOption> options;
        for (const Shop &shop : delivered.shops)
            options.append({shop.id, shop.name});
        m_shopOptions->setRows(std::move(options));
    });
}

void AddStockTransferCubit::start()
{
    detach(loadShops());
}

QString AddStockTransferCubit::stockLimitText(double availableStock)
{
    return AppLocalizations::trArgs(
        QStringLiteral("transfer_err_over_stock_line"),
        {{QStringLiteral("stock"), TransferFormat::plainDecimal(availableStock)}});
}

// A failed submission leaves the form editable, which is what allows a corrected or repeated send;
// success locks it for good, as nothing here sets the status back.
bool AddStockTransferCubit::editable() const
{
    return state().status != ActionStatus::Loading && state().status != ActionStatus::Success;
}

// Starts from the current state, not from the caller's half-edited copy, so a refused edit changes
// only the check fields. The counter makes two equal refusals differ as states.
void AddStockTransferCubit::refuse(const QString &message)
{
    AddStockTransferState next = state();
    next.checkStatus = ActionStatus::Failure;
    next.checkErrorMessage = message;
    ++next.refusals;
    emitState(std::move(next));
}

QCoro::Task<void> AddStockTransferCubit::loadShops()
{
    AddStockTransferState loading = state();
    loading.shopsStatus = ActionStatus::Loading;
    loading.shopsErrorMessage.clear();
    emitState(std::move(loading));
    // Taken before the wait, because the form may be destroyed while the call runs; after the wait
    // it must be tested before any member is touched.
    const Guard alive = guard();
    auto call = m_shops->getShops();
    const auto answer = co_await std::move(call);
    if (!alive)
        co_return;
    // The state is read afresh because the form stays editable during the load: reusing the copy
    // from before the wait would undo what the user entered meanwhile.
    AddStockTransferState next = state();
    if (answer.isRight()) {
        next.shopsStatus = ActionStatus::Success;
        next.shops = answer.rightValue();
    } else {
        next.shopsStatus = ActionStatus::Failure;
        next.shopsErrorMessage =
            AppLocalizations::trArgs(QStringLiteral("transfer_err_shops_load"),
                                     {{QStringLiteral("message"), answer.leftValue().message}});
    }
    emitState(std::move(next));
}

// The pointer leads into the current state's list, so it must not be kept past the next emitted
// state. Null when no line has the product.
const TransferItem *AddStockTransferCubit::lineOf(const QString &productId) const
{
    for (const TransferItem &item : state().items) {
        if (item.productId == productId)
            return &item;
    }
    return nullptr;
}

bool AddStockTransferCubit::addItem(const TransferItem &item)
{
    if (!editable())
        return false;
    AddStockTransferState next = state();
    for (TransferItem &line : next.items) {
        if (line.productId != item.productId)
            continue;
        // The limit is the stock recorded on the line already there, not the one on the new item.
        // With 3 on a line of stock 5, adding 2 gives 5 and is taken; adding 3 gives 6 and is
        // refused, leaving 3.
        const double merged = line.quantity + item.quantity;
        if (merged > line.availableStock) {
            refuse(stockLimitText(line.availableStock));
            return false;
        }
        line = line.withQuantity(merged);
        emitState(std::move(next));
        return true;
    }
    if (item.quantity > item.availableStock) {
        refuse(stockLimitText(item.availableStock));
        return false;
    }
    next.items.append(item);
    emitState(std::move(next));
    return true;
}

void AddStockTransferCubit::updateItemQuantity(const QString &productId, double quantity)
{
    // NaN needs its own test: it compares false with everything, so it would pass both the zero
    // check and the stock check. These cases return without a message; the typed entry point gives
    // one before calling here.
    if (!editable() || !std::isfinite(quantity) || quantity <= 0)
        return;
    AddStockTransferState next = state();
    for (TransferItem &line : next.items) {
        if (line.productId != productId)
            continue;
        if (quantity > line.availableStock) {
            refuse(stockLimitText(line.availableStock));
            return;
        }
        line = line.withQuantity(quantity);
        emitState(std::move(next));
        return;
    }
}

void AddStockTransferCubit::updateItemQuantityText(const QString &productId, const QString &typed)
{
    const std::optional<double> quantity = Json::parseReal(typed.trimmed());
    // Text that does not parse, zero and negative numbers are told to the user here, and the
    // signal lets the field go back to the line's quantity. The stock limit is left to
    // updateItemQuantity.
    if (!quantity || *quantity <= 0) {
        refuse(QStringLiteral("Please enter a valid quantity greater than 0"));
        emit quantityRefused(productId);
        return;
    }
    updateItemQuantity(productId, *quantity);
}

// The stock limit is applied by updateItemQuantity: 4.5 of a stock of 5 would become 5.5, so it is
// refused and stays 4.5.
void AddStockTransferCubit::increase(const QString &productId)
{
    if (const TransferItem *line = lineOf(productId))
        updateItemQuantity(productId, line->quantity + 1);
}

void AddStockTransferCubit::decrease(const QString &productId)
{
    const TransferItem *line = lineOf(productId);
    // A line cannot reach zero this way: 1.5 goes to 0.5, while 1 or less stays as it is. Taking
    // the line out is removeItem's job.
    if (line && line->quantity > 1)
        updateItemQuantity(productId, line->quantity - 1);
}

void AddStockTransferCubit::removeItem(const QString &productId)
{
    if (!editable())
        return;
    AddStockTransferState next = state();
    next.items.removeIf([&](const TransferItem &item) { return item.productId == productId; });
    emitState(std::move(next));
}

// Searches only the shops loaded so far; an id not among them gives no name, and the transfer is
// then sent with an empty one.
std::optional<QString> AddStockTransferCubit::shopName(const QString &shopId) const
{
    for (const Shop &shop : state().shops) {
        if (shop.id == shopId)
            return shop.name;
    }
    return std::nullopt;
}

// Choosing the shop already set as destination is accepted here; the two are compared only at
// review and at submission.
void AddStockTransferCubit::updateFromShop(const QString &shopId)
{
    if (!editable() || shopId.isEmpty())
        return;
    AddStockTransferState next = state();
    next.fromShopId = shopId;
    next.fromShopName = shopName(shopId);
    emitState(std::move(next));
}

void AddStockTransferCubit::updateToShop(const QString &shopId)
{
    if (!editable() || shopId.isEmpty())
        return;
    AddStockTransferState next = state();
    next.toShopId = shopId;
    next.toShopName = shopName(shopId);
    emitState(std::move(next));
}

void AddStockTransferCubit::updateNote(const QString &note)
{
    if (!editable())
        return;
    AddStockTransferState next = state();
    next.note = note;
    emitState(std::move(next));
}

bool AddStockTransferCubit::checkForPicking()
{
    if (state().fromShopId)
        return true;
    refuse(AppLocalizations::tr(QStringLiteral("transfer_err_source_first")));
    return false;
}

bool AddStockTransferCubit::checkForReview()
{
    const AddStockTransferState &form = state();
    // Must come first: the comparison below dereferences both ids, which is undefined for an empty
    // optional.
    if (!form.fromShopId || !form.toShopId) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_both_shops")));
        return false;
    }
    if (*form.fromShopId == *form.toShopId) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_same_shop")));
        return false;
    }
    if (form.items.isEmpty()) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_no_items")));
        return false;
    }
    return true;
}

void AddStockTransferCubit::submitTransfer()
{
    detach(submitTransferAsync());
}

QCoro::Task<void> AddStockTransferCubit::submitTransferAsync()
{
    // Stops a second tap while the first send is running, and a send after success. It works
    // because Loading is emitted before the first wait.
    if (!editable())
        co_return;
    // A copy, since the states emitted below replace the current one while the form's values are
    // still needed.
    const AddStockTransferState form = state();
    if (!form.fromShopId || !form.toShopId) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_both_shops_submit")));
        co_return;
    }
    if (*form.fromShopId == *form.toShopId) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_same_shop_submit")));
        co_return;
    }
    if (form.items.isEmpty()) {
        refuse(AppLocalizations::tr(QStringLiteral("transfer_err_no_items")));
        co_return;
    }
    // The two ids are left unset here and filled in below, once the content can be compared with
    // the last attempt. An empty note becomes no note, so both attempts compare alike.
    StockTransfer transfer{.fromShopId = *form.fromShopId,
                           .fromShopName = form.fromShopName.value_or(QString()),
                           .toShopId = *form.toShopId,
                           .toShopName = form.toShopName.value_or(QString()),
                           .date = ShopTime::now(),
                           .status = TransferStatus::pending,
                           .items = form.items,
                           .note = form.note.isEmpty() ? std::nullopt
                                                       : std::optional<QString>(form.note)};
    // The same transfer sent again keeps its ids; any change makes it another transfer, unless
    // the last one may have been created.
    const auto sameContent = [&](const StockTransfer &sent) {
        // The date is left out because every attempt takes a new one, which would make each retry
        // look like another transfer. Lines are compared field by field and in order.
        return sent.fromShopId == transfer.fromShopId && sent.toShopId == transfer.toShopId &&
               sent.items == transfer.items && sent.note == transfer.note;
    };
    // Say a send with quantity 2 fails and the user changes it to 3. After a clear refusal the
    // content differs, so new ids are made; after a time-out m_unsettled is set, so the old ids go
    // out with the new quantity.
    if (m_sent && (m_unsettled || sameContent(*m_sent))) {
        transfer.id = m_sent->id;
        transfer.syncId = m_sent->syncId;
    } else {
        transfer.id = StockTransfer::localId(transfer.date);
        transfer.syncId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    // Remembered before the call, so that whatever way it fails the next attempt finds these ids.
    m_sent = transfer;

    AddStockTransferState submitting = form;
    submitting.status = ActionStatus::Loading;
    submitting.errorMessage.clear();
    emitState(std::move(submitting));
    const Guard alive = guard();
    auto call = m_transfers->createStockTransfer(transfer);
    const auto created = co_await std::move(call);
    const bool mayBeDone = created.isLeft() && created.leftValue().mayBeDone;
    // From here on an empty text means success, so every failure needs a text. The plain "could
    // not create" text is used only when the failure brought no message and the transfer cannot
    // have been saved.
    const QString failure = created.isRight() ? QString()
                            : created.leftValue().message.isEmpty() && !mayBeDone
                                ? AppLocalizations::tr(QStringLiteral("transfer_err_create"))
                                : created.leftValue().keyedWriteText(AppLocalizations::tr(
                                      QStringLiteral("transfer_create_may_be_saved")));
    if (!alive)
        co_return;
    // Told that the earlier attempt went through (read again below), that transfer is settled:
    // the next save is a transfer of its own, under new ids.
    const bool earlierDone = created.isLeft() && created.leftValue().earlierAttemptDone;
    // The doubt outlasts a later clear refusal: after a time-out and then a refusal this is true
    // || false, still true, because the refusal says nothing about the first attempt. Only success
    // or word that the earlier attempt went through ends it.
    m_unsettled = !earlierDone && (m_unsettled || mayBeDone);
    if (earlierDone)
        m_sent.reset();
    // Read afresh, because a shop load may have finished during the send and its result would be
    // lost with the older copy.
    AddStockTransferState settled = state();
    settled.status = failure.isEmpty() ? ActionStatus::Success : ActionStatus::Failure;
    settled.errorMessage = failure;
    if (failure.isEmpty()) {
        // With the transfer created its ids are used up; forgetting them keeps them from being
        // attached to another transfer.
        m_sent.reset();
        m_unsettled = false;
    }
    emitState(std::move(settled));
    // A transfer created, or that may have been, is read again by every screen that lists it.
    if (failure.isEmpty() || mayBeDone)
        StockTransferChanges::instance().announce();
}
