#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "features/stock_transfer/presentation/widgets/transfer_card_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The transfers a list asks for: one status, or all (none).
using TransferListingState = PagedListingState<StockTransfer, std::optional<TransferStatus>>;

// A paged list of the active shop's transfers, 10 a page, filtered by status: the stock
// transfers list (both directions) or the stock received list (incoming only, where only the
// transfers coming to the active shop are shown and approved ones are left out under "All").
// Only the newest load's answer is shown; a failed load keeps the loaded transfers (told once
// as an error toast) and with none shows the error with Retry, never an empty list.
class StockTransferListingCubit : public StateHolderBase(PagedListing<TransferListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transfer list screens make their listing")
    Q_PROPERTY(KeyedListModel *transfers READ transfers CONSTANT) // TransferCardRow
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ shownBody NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    // The status filter's name ("pending", ..., "cancelled"); "" for all.
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY stateChanged)

public:
    StockTransferListingCubit(std::shared_ptr<StockTransfersRepository> repository,
                              TransferDirection direction, QObject *parent = nullptr);

    // Page 1 without a filter.
    QCoro::Task<void> loadInitial();
    // Page 1 with the current filter; the rows stay shown until the answer replaces them.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();
    // Page 1 of that status ("" for all); nothing when it is the current filter.
    Q_INVOKABLE void filterByStatus(const QString &statusName);

    // The loaded transfers this list shows.
    QList<StockTransfer> shownRows() const;

    ListModel<TransferCardRow> *transfers() const { return m_cards; }
    ListBody::Value shownBody() const;
    QString statusFilter() const;

    static std::optional<TransferStatus> statusOf(const QString &name);

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    bool shows(const StockTransfer &transfer, const QString &activeShop) const;

    std::shared_ptr<StockTransfersRepository> m_repository;
    TransferDirection m_direction;
    ListModel<TransferCardRow> *m_cards = nullptr;
};
