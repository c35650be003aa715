#pragma once

#include "features/pos/domain/entities/held_order.h"
#include "platform/state/action_status.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class PosRepository;

// The held orders screen's list: newest first, all in one page. The search filters them on the
// device by customer name, phone or order number, so the list's query stays empty.
struct HeldOrdersState
{
    QString query;
    QList<HeldOrder> rows;
    QString rowsQuery;
    PagingStatus paging; // the summary's failure stops a first load as the list's would
    std::optional<HeldOrdersSummary> summary;
    QString searchQuery;
    // The last resume or delete: Loading while it runs, Failure with its text until the next.
    ActionStatus::Value actionStatus = ActionStatus::Initial;
    QString actionErrorMessage;

    bool operator==(const HeldOrdersState &) const = default;
};

class HeldOrdersCubit : public StateHolderBase(PagedListing<HeldOrdersState>)
{
    Q_OBJECT

public:
    explicit HeldOrdersCubit(std::shared_ptr<PosRepository> repository, QObject *parent = nullptr);
    ~HeldOrdersCubit() override;

    // The summary, then the orders; a summary that cannot be loaded stops there.
    QCoro::Task<void> loadInitialData();
    // The summary (one that fails keeps the one shown) and the orders again.
    QCoro::Task<void> refresh();
    void setSearchQuery(const QString &query);
    // Runs a resume, which the cart does (it puts the lines in and only then takes the order off
    // the list), and reloads the list; true when it went through.
    QCoro::Task<bool> resumeOrder(std::function<QCoro::Task<void>()> resume);
    // Deletes the order, runs `afterDelete` (when given) once it is gone, and reloads the list.
    QCoro::Task<void> deleteOrder(QString id, std::function<QCoro::Task<void>()> afterDelete = {});

    // The orders the search matches.
    QList<HeldOrder> filteredOrders() const { return filtered(state().rows, state().searchQuery); }
    // The last resume's or delete's failure, else the last load's.
    std::optional<QString> error() const;
    ListBody::Value shownBody() const { return body(filteredOrders().size()); }

    static QList<HeldOrder> filtered(const QList<HeldOrder> &orders, const QString &query);

private:
    // Loads the summary into the state; the error's text when it could not be loaded.
    QCoro::Task<std::optional<QString>> loadSummary();
    // A resume or delete: buttons disabled while it runs, then the list reloaded, or the
    // failure kept as the error.
    void startProcessing();
    void endProcessing(std::optional<QString> failure);
    QCoro::Task<void> reloadAfterChange();

    std::shared_ptr<PosRepository> m_repository;
};
