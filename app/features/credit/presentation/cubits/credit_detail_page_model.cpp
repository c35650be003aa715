/*
 * Feeds one customer's ledger screen from two cubits made on the same repository: the ledger,
 * whose state the header is read from, and the entry sheet, whose finished saves start a reload.
 * Header texts are not stored: the getters read the ledger's state or the route's values when
 * called, and one shared signal tells the bindings to read them again. The id set by start is the
 * one that later reloads and new entries use.
 */
#include "features/credit/presentation/cubits/credit_detail_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/person_initials.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/credit/presentation/cubits/credit_entry_cubit.h"
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"
#include "features/credit/presentation/widgets/credit_account_row.h"
#include "platform/async/detach.h"

#include <cmath>

CreditDetailPageModel::CreditDetailPageModel(QObject *parent)
    : CreditDetailPageModel(sl<CreditRepository>(), parent)
{
}

CreditDetailPageModel::CreditDetailPageModel(std::shared_ptr<CreditRepository> repository,
                                             QObject *parent)
    : QObject(parent)
    , m_ledger(new CreditLedgerCubit(repository, this))
    , m_entry(new CreditEntryCubit(repository, this))
{
    connect(m_ledger, &CubitBase::shownTextsChanged, this, &CreditDetailPageModel::changed);
    // The account read again is m_id as it stands when the save ends, not the one the entry was
    // sent for.
    m_entry->listen(this, [this](const CreditEntryState &saved) {
        // A failed save may have been recorded all the same (no verdict came): read it too.
        if (saved.status == ActionStatus::Success || saved.status == ActionStatus::Failure)
            detach(m_ledger->load(m_id, true));
    });
}

CreditDetailPageModel::~CreditDetailPageModel()
{
    // Both cubits are children of this object, and QObject deletes children only after this body
    // has run, so they are closed while still whole.
    m_entry->close();
    m_ledger->close();
}

void CreditDetailPageModel::start(const QString &id, const QString &name, const QString &phone)
{
    m_id = id;
    m_routeName = name;
    m_routePhone = phone;
    m_started = true;
    // Announced before the load begins, so the header can show the route's name and phone without
    // waiting for an answer.
    emit changed();
    detach(m_ledger->load(id));
}

void CreditDetailPageModel::setAccountId(const QString &id)
{
    // m_started lets the first call load even when its id equals the still empty m_id; after that,
    // setting the same id again does nothing.
    if (!m_started || id != m_id)
        start(id, m_routeName, m_routePhone);
}

void CreditDetailPageModel::setRouteName(const QString &name)
{
    if (name == m_routeName)
        return;
    m_routeName = name;
    emit changed();
}

void CreditDetailPageModel::setRoutePhone(const QString &phone)
{
    if (phone == m_routePhone)
        return;
    m_routePhone = phone;
    emit changed();
}

void CreditDetailPageModel::newEntry(bool payment)
{
    // Has no effect while a save is running, because the entry cubit's start returns early then.
    m_entry->start(m_id, payment);
}

bool CreditDetailPageModel::hasAccount() const
{
    return m_ledger->state().account.has_value();
}

QString CreditDetailPageModel::title() const
{
    const auto &account = m_ledger->state().account;
    if (account && !account->name.isEmpty())
        return account->name;
    if (!m_routeName.isEmpty())
        return m_routeName;
    // Reached only when neither the account nor the route gives a name; until the account's load
    // fails, the text is the loading one.
    return AppLocalizations::tr(m_ledger->state().accountError ? QStringLiteral("not_found")
                                                               : QStringLiteral("loading"));
}

QString CreditDetailPageModel::subtitle() const
{
    const auto &account = m_ledger->state().account;
    return account && !account->phone.isEmpty() ? account->phone : m_routePhone;
}

QString CreditDetailPageModel::initials() const
{
    const auto &account = m_ledger->state().account;
    return personInitials(account ? account->name : m_routeName);
}

QColor CreditDetailPageModel::accentColor() const
{
    const auto &account = m_ledger->state().account;
    return CreditAccountRow::accentColor(account ? account->iconColor : QString());
}

QString CreditDetailPageModel::balanceText() const
{
    const std::optional<double> &balance = m_ledger->state().balance;
    // Only the size is shown: a balance of -250 gives the text for 250, and balanceRole, which
    // gets the signed value, tells which side owes.
    return balance ? creditAmountText(std::abs(*balance))
                   : AppLocalizations::tr(QStringLiteral("credit_balance_unknown"));
}

QString CreditDetailPageModel::balanceRole() const
{
    const std::optional<double> &balance = m_ledger->state().balance;
    return balance ? creditBalanceRole(*balance) : QStringLiteral("unknown");
}

QString CreditDetailPageModel::countText() const
{
    const CreditLedgerState &shown = m_ledger->state();
    // Until the ledger's total is known, the rows loaded so far are counted instead.
    return AppLocalizations::countText(shown.totalTransactions.value_or(shown.rows.size()),
                                       QStringLiteral("credit_transactions_count_one"),
                                       QStringLiteral("credit_transactions_count"));
}
