#pragma once

#include "features/pos/domain/entities/held_order.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class PosRepository;

// The held orders screen's list: newest first, filtered on the device by customer name, phone
// or order number.
struct HeldOrdersState
{
    QList<HeldOrder> orders;
    QList<HeldOrder> filteredOrders;
    std::optional<HeldOrdersSummary> summary;
    QString searchQuery;
    bool isLoading = false;
    bool isRefreshing = false;
    bool isProcessing = false;
    std::optional<QString> errorMessage;

    bool hasData() const { return !orders.isEmpty(); }
    bool operator==(const HeldOrdersState &) const = default;
};

class HeldOrdersCubit : public StateHolderBase(Cubit<HeldOrdersState>)
{
    Q_OBJECT

public:
    explicit HeldOrdersCubit(std::shared_ptr<PosRepository> repository, QObject *parent = nullptr);
    ~HeldOrdersCubit() override;

    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> refresh();
    void setSearchQuery(const QString &query);
    // The resumed lines, or none when the order could not be resumed.
    QCoro::Task<std::optional<QList<CartItem>>> resumeOrder(QString id);
    QCoro::Task<void> deleteOrder(QString id);

    static QList<HeldOrder> filtered(const QList<HeldOrder> &orders, const QString &query);

private:
    // Loads the summary into the state; the error's text when it could not be loaded.
    QCoro::Task<std::optional<QString>> loadSummary();
    QCoro::Task<void> loadOrders();
    // A resume or delete: buttons disabled while it runs, then the list reloaded, or the
    // failure kept as the error.
    void startProcessing();
    void endProcessing(std::optional<QString> failure);
    QCoro::Task<void> reloadAfterChange();
    void applyFilter();

    std::shared_ptr<PosRepository> m_repository;
};
