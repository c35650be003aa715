#pragma once

#include "features/reports/presentation/cubits/reports_data_state.h"
#include "features/reports/presentation/cubits/reports_filter_cubit.h"
#include "features/reports/presentation/widgets/reports_figures.h"
#include "features/reports/presentation/widgets/reports_rows.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AuthLocalProvider;
class ReportsRepository;

// The reports of the shop the filter names. Every new filter state loads that shop; the page
// starts the first load. Only the newest load may show its outcome, and only while its shop is
// still the filter's. A failed load shows its error: with the figures of the same shop kept
// when a reload fails, with none (and Retry) when nothing of that shop is shown.
class ReportsDataCubit : public StateHolderBase(Cubit<ReportsDataState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReportsFilterCubit *filter READ filter CONSTANT)
    // Loading with data shown is a refresh of them.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    // The failure's text in the language shown.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // The shop selector: the options and the index of the current one (-1 without options).
    Q_PROPERTY(KeyedListModel *shopOptions READ shopOptions CONSTANT) // ReportsShopRow
    Q_PROPERTY(int currentShopIndex READ currentShopIndex NOTIFY stateChanged)
    Q_PROPERTY(QString currentShopName READ currentShopName NOTIFY stateChanged)
    // The shown figures (empty without data); see ReportsFigures for their members.
    Q_PROPERTY(KeyedListModel *summaryCards READ summaryCards CONSTANT) // ReportsSummaryRow
    Q_PROPERTY(ReportsSalesTrendView salesTrend READ salesTrend NOTIFY stateChanged)
    Q_PROPERTY(ReportsDeliveryView delivery READ delivery NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *shopRows READ shopRows CONSTANT) // ReportsRankRow
    Q_PROPERTY(QString shopInsight READ shopInsight NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *sellerRows READ sellerRows CONSTANT) // ReportsRankRow
    Q_PROPERTY(QString sellerInsight READ sellerInsight NOTIFY stateChanged)

public:
    // A filter and a repository from the registry, on the session store.
    explicit ReportsDataCubit(QObject *parent = nullptr);
    ReportsDataCubit(std::shared_ptr<ReportsRepository> repository,
                     std::shared_ptr<ReportsFilterCubit> filter,
                     std::shared_ptr<AuthLocalProvider> session, QObject *parent = nullptr);
    ~ReportsDataCubit() override;

    QCoro::Task<void> loadReports(ReportsFilterState filter);
    // Loads the filter's current shop again.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void load();

    ReportsFilterCubit *filter() const { return m_filter.get(); }
    ActionStatus::Value status() const { return state().status; }
    bool hasData() const { return state().data.has_value(); }
    QString errorMessage() const;
    ListModel<ReportsShopRow> *shopOptions() const { return m_shopOptions; }
    int currentShopIndex() const;
    QString currentShopName() const;
    ListModel<ReportsSummaryRow> *summaryCards() const { return m_summaryCards; }
    ReportsSalesTrendView salesTrend() const;
    ReportsDeliveryView delivery() const;
    ListModel<ReportsRankRow> *shopRows() const { return m_shopRows; }
    QString shopInsight() const;
    ListModel<ReportsRankRow> *sellerRows() const { return m_sellerRows; }
    QString sellerInsight() const;

signals:
    void errorMessageChanged();

private:
    void stopFollowing();
    // A shop was created, edited or deleted in the client: the shop list is read again, and a
    // chosen shop that is gone gives way to the first one left.
    void followShopList();

    std::shared_ptr<ReportsRepository> m_repository;
    std::shared_ptr<ReportsFilterCubit> m_filter;
    std::shared_ptr<AuthLocalProvider> m_session;
    QMetaObject::Connection m_filterSubscription;
    RequestGeneration m_generation;
    // The shop the last load asked for; none before the first load.
    std::optional<std::optional<QString>> m_lastRequested;
    ListModel<ReportsShopRow> *m_shopOptions = nullptr;
    ListModel<ReportsSummaryRow> *m_summaryCards = nullptr;
    ListModel<ReportsRankRow> *m_shopRows = nullptr;
    ListModel<ReportsRankRow> *m_sellerRows = nullptr;
};
