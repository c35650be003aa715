#pragma once

#include "features/credit/presentation/cubits/credit_ledger_state.h"
#include "features/credit/presentation/widgets/credit_entry_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CreditRepository;

// One customer's credit account and ledger: the account, the balance the ledger states (unknown
// when it does not say, never 0) and its entries, 50 a page as the list view asks. A failed load
// shows the error with Retry, never someone else's account or an empty ledger.
class CreditLedgerCubit : public StateHolderBase(PagedListing<CreditLedgerState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ledger screen makes its ledger")
    Q_PROPERTY(KeyedListModel *entries READ entries CONSTANT) // CreditEntryRow
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    // Why the account or the ledger did not load.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)

public:
    CreditLedgerCubit(std::shared_ptr<CreditRepository> repository, QObject *parent = nullptr);
    ~CreditLedgerCubit() override;

    // The account and the first page of its ledger; `refresh` keeps what is shown meanwhile.
    QCoro::Task<void> load(QString accountId, bool refresh = false);
    Q_INVOKABLE void reload();

    // The account, the balance and its entries shown, or a load that failed with nothing shown.
    ListBody::Value body() const;
    QString errorMessage() const;
    ListModel<CreditEntryRow> *entries() const { return m_entries; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<ListPage<CreditTransaction>> fetchPage(QString accountId, PageRequest request);

    std::shared_ptr<CreditRepository> m_repository;
    ListModel<CreditEntryRow> *m_entries = nullptr;
    // What the newest first page said of the whole ledger.
    std::optional<double> m_pageBalance;
    qint64 m_pageTotal = 0;
};
