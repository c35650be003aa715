/*
 * Loads one supplier, deletes it on request and turns its fields into the texts a details view
 * shows. Every load passes through loadSupplier, which remembers the id, so a refresh, whether
 * asked for directly or set off by suppliersChanged, repeats the last one. The delete runs as a
 * separate action with its own status and messages in the same state. The text getters read that
 * state on each call and fall back to a default supplier or a placeholder text while none is
 * loaded.
 */
#include "features/purchases/presentation/cubits/supplier_details_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/purchases/domain/purchasing_changes.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"

#include <QStringList>

SupplierDetailsCubit::SupplierDetailsCubit(QObject *parent)
    : SupplierDetailsCubit(sl<PurchasesRepository>(), parent)
{
}

SupplierDetailsCubit::SupplierDetailsCubit(std::shared_ptr<PurchasesRepository> repository,
                                           QObject *parent)
    : Cubit(SupplierDetailsState(), parent)
    , m_repository(std::move(repository))
{
    // An edit made on the supplier form shows here as saved.
    connect(&PurchasingChanges::instance(), &PurchasingChanges::suppliersChanged, this, [this] {
        // With no supplier shown there is nothing to bring up to date, and during a delete a
        // reload would ask for the very record being removed.
        if (hasSupplier() && !deleting())
            refresh();
    });
}

SupplierDetailsCubit::~SupplierDetailsCubit() = default;

void SupplierDetailsCubit::load(const QString &supplierId)
{
    detach(loadSupplier(supplierId));
}

void SupplierDetailsCubit::refresh()
{
    // Repeats the id last asked for, also when that load failed, so it serves as a retry. It
    // expects an earlier load, as the id is empty until then.
    detach(loadSupplier(m_lastId));
}

// The id is taken by value because the coroutine outlives the call: a reference could dangle once
// it suspends.
QCoro::Task<void> SupplierDetailsCubit::loadSupplier(QString supplierId)
{
    m_lastId = supplierId;
    // The fetch captures this copy instead of reaching through the cubit, so the repository stays
    // alive for as long as the fetch does.
    const auto repository = m_repository;
    auto action = runRecordLoad(
        m_loads, &SupplierDetailsState::loadStatus, &SupplierDetailsState::loadErrorMessage,
        &SupplierDetailsState::supplier,
        [repository, supplierId] {
            return PurchaseTexts::shownAnswer(repository->getSupplierDetails(supplierId));
        },
        PurchaseTexts::shownThrown);
    co_await std::move(action);
}

void SupplierDetailsCubit::deleteSupplier()
{
    detach(deleteAsync());
}

QCoro::Task<void> SupplierDetailsCubit::deleteAsync()
{
    // A second call while a delete runs, or one with no supplier loaded, ends here without a
    // request.
    if (deleting() || !hasSupplier())
        co_return;
    const auto repository = m_repository;
    // Copying the current state keeps the supplier on show during the delete, while the messages
    // of an earlier attempt are cleared.
    SupplierDetailsState loading = state();
    loading.deleteStatus = ActionStatus::Loading;
    loading.deleteErrorMessage.clear();
    loading.deleteConfirmation.clear();
    auto action = runAction(
        std::move(loading),
        [this, repository, id = shown().id]() -> QCoro::Task<SupplierDetailsState> {
            // The cubit may be destroyed while the answer is awaited, so the guard is taken before
            // the wait and checked before any member is touched again.
            const Guard alive = guard();
            auto call = repository->deleteSupplier(id);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return SupplierDetailsState(); // dropped by the action
            // The state is read again after the wait, since a load may have finished meanwhile;
            // building on the copy made before the request would bring back older data.
            SupplierDetailsState next = state();
            // The supplier stays in the state after a done delete, so hasSupplier() remains true
            // and only the status and the confirmation tell of it.
            next.deleteStatus = answer.isLeft() ? ActionStatus::Failure : ActionStatus::Success;
            if (answer.isLeft())
                next.deleteErrorMessage = PurchaseTexts::shownMessage(answer.leftValue().message);
            else
                next.deleteConfirmation = answer.rightValue();
            co_return next;
        },
        [this](std::exception_ptr error) {
            // A thrown error ends in the same Failure status as a refused answer, and again keeps
            // whatever the state holds by now.
            SupplierDetailsState failed = state();
            failed.deleteStatus = ActionStatus::Failure;
            failed.deleteErrorMessage = actionErrorText(
                error, AppLocalizations::tr(QStringLiteral("supplier_delete_failed")));
            return failed;
        });
    co_await std::move(action);
}

QVariant SupplierDetailsCubit::supplierValue() const
{
    // The empty QVariant reaches QML as undefined, so bindings can test for it.
    return hasSupplier() ? QVariant::fromValue(*state().supplier) : QVariant();
}

QString SupplierDetailsCubit::title() const
{
    return hasSupplier() ? shown().name
                         : AppLocalizations::tr(QStringLiteral("supplier_details_title"));
}

QString SupplierDetailsCubit::subtitle() const
{
    if (!hasSupplier())
        return AppLocalizations::tr(QStringLiteral("loading"));
    return shown().company.isEmpty() ? shown().phone : shown().company;
}

QString SupplierDetailsCubit::company() const
{
    const Supplier supplier = shown();
    // A company equal to the name gives an empty text, so the same words are not shown twice. The
    // comparison is exact, case included.
    return supplier.company != supplier.name ? supplier.company : QString();
}

QString SupplierDetailsCubit::billedText() const
{
    return PurchaseTexts::money(shown().totalAmount);
}

QString SupplierDetailsCubit::averageText() const
{
    const Supplier supplier = shown();
    // The dash also keeps the division away from zero orders. A total of 1500 over 4 orders gives
    // 375.
    return supplier.totalOrders < 1
               ? QStringLiteral("—")
               : PurchaseTexts::money(supplier.totalAmount / double(supplier.totalOrders));
}

QString SupplierDetailsCubit::gstin() const
{
    const QString gstin = shown().gstin.value_or(QString());
    // A number of blanks only counts as missing; any other is returned as stored, outer blanks
    // included.
    return gstin.trimmed().isEmpty() ? QString() : gstin;
}

QString SupplierDetailsCubit::locationText() const
{
    const Supplier supplier = shown();
    QStringList parts;
    // Missing and empty parts are skipped so that no stray comma appears: a city "Pune" with no
    // state and pincode "411001" gives "Pune, 411001".
    for (const std::optional<QString> &part : {supplier.city, supplier.state, supplier.pincode}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QStringLiteral(", "));
}

QString SupplierDetailsCubit::notes() const
{
    const QString notes = shown().notes.value_or(QString());
    return notes.trimmed().isEmpty() ? QString() : notes;
}

QString SupplierDetailsCubit::lastOrderText() const
{
    const std::optional<QString> date = shown().lastOrderDate;
    return date ? PurchaseTexts::localDate(*date, QStringLiteral("dd MMM yyyy")) : QString();
}

QString SupplierDetailsCubit::memberSinceText() const
{
    const std::optional<QString> date = shown().memberSince;
    return date ? PurchaseTexts::localDate(*date, QStringLiteral("dd MMM yyyy")) : QString();
}
