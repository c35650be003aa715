#pragma once

#include "core/session/dashboard_filter_state.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_state.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DashboardFilterCubit;
class DashboardRepository;
namespace DashboardLoadDetail {
class LoadCompletion;
}

// The statistics of the shop the dashboard filter names, one holder for the process (registry
// singleton). Follows the filter, loads only while its gate is open, merges overlapping loads
// of one shop and drops answers that a newer load, a shop change or a reset made stale. A change
// of the catalogue (a product added, edited or deleted anywhere) or a booked sale makes the shown
// figures stale, and so does every answer to a load that was asked before that change.
// Every failure ends as an error state; the returned tasks never throw.
class DashboardDataCubit : public StateHolderBase(Cubit<DashboardDataState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard statistics come from the registry")
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY stateChanged)
    // Today's sales in rupees; 0 without statistics.
    Q_PROPERTY(double todaySalesAmount READ todaySalesAmount NOTIFY stateChanged)
    // The orders total; 0 without statistics.
    Q_PROPERTY(int orderTotal READ orderTotal NOTIFY stateChanged)

public:
    DashboardDataCubit(std::shared_ptr<DashboardFilterCubit> filter,
                       std::shared_ptr<DashboardRepository> repository, QObject *parent = nullptr);
    ~DashboardDataCubit() override;

    // Loads the filter state's shop, or joins the load already running for that shop. Ends
    // when that load ends.
    QCoro::Task<void> loadDashboard(DashboardFilterState filter);
    // Reloads the filter's current shop while the gate is open; else ends at once.
    QCoro::Task<void> refresh();
    // Opens or closes the load gate; opening it loads what is missing.
    void setLoadEnabled(bool enabled);
    bool isLoadEnabled() const { return m_loadEnabled; }
    // Loads the filter's current shop unless the gate is closed, a load runs, or its
    // statistics are already shown.
    void ensureLoaded();
    // The shown figures no longer hold: reloads now while the gate is open, else when it opens.
    void markStale();
    // Back to the start for a new session: gate closed, nothing loaded, running loads dropped.
    void reset();

    Q_INVOKABLE void startRefresh();

    bool hasStats() const { return state().stats.has_value(); }
    double todaySalesAmount() const;
    int orderTotal() const;

private:
    struct InFlightLoad
    {
        quint64 id = 0;
        std::optional<QString> shopId;
        std::shared_ptr<DashboardLoadDetail::LoadCompletion> completion;
    };

    void onFilterChanged(const DashboardFilterState &filter);
    QCoro::Task<void> runLoad(DashboardFilterState filter, quint64 loadId,
                              std::shared_ptr<DashboardLoadDetail::LoadCompletion> completion);
    QCoro::Task<void> loadShop(DashboardFilterState filter, quint64 loadId);
    // The statistics state a load ends in; throws what the repository threw.
    QCoro::Task<DashboardDataState> fetchShop(DashboardFilterState filter, quint64 loadId,
                                              std::optional<DashboardStats> kept);
    // True while the load is the newest one, neither replaced nor reset.
    bool isRunningLoad(quint64 loadId) const;
    // True when the load was asked after the last change that made the figures stale.
    bool isAfterLastChange(quint64 loadId) const { return loadId > m_lastLoadBeforeStale; }

    std::shared_ptr<DashboardFilterCubit> m_filter;
    std::shared_ptr<DashboardRepository> m_repository;
    bool m_loadEnabled = false;
    std::optional<QString> m_loadedShopId;
    bool m_stale = false;
    // The last load asked before the figures went stale; its answer and older ones are stale too.
    quint64 m_lastLoadBeforeStale = 0;
    std::optional<InFlightLoad> m_inFlight;
    quint64 m_nextLoadId = 0;
    RequestGeneration m_loadGeneration;
};
