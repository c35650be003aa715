#pragma once

#include "features/products/presentation/analytics/product_analytics_state.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProductsRepository;

// The sales panel of the product detail screen: loads the three periods at once and shows the
// chosen one. A load keeps the analytics held before; only the newest load's answer counts.
class ProductAnalyticsCubit : public StateHolderBase(Cubit<ProductAnalyticsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasAnalytics READ hasAnalytics NOTIFY stateChanged)
    Q_PROPERTY(int activeTab READ activeTab NOTIFY stateChanged)
    // The shown period's metrics: rupees with two decimals, the quantity as a whole number.
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY stateChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY stateChanged)
    Q_PROPERTY(QString ordersText READ ordersText NOTIFY stateChanged)
    Q_PROPERTY(bool hasAverage READ hasAverage NOTIFY stateChanged)
    Q_PROPERTY(QString averageText READ averageText NOTIFY stateChanged)
    // The shown period's chart, one value and label per bar.
    Q_PROPERTY(QList<double> chartValues READ chartValues NOTIFY stateChanged)
    Q_PROPERTY(QStringList chartLabels READ chartLabels NOTIFY stateChanged)
    // No points, or every value 0: the empty panel instead of chart and highlight.
    Q_PROPERTY(bool chartEmpty READ chartEmpty NOTIFY stateChanged)
    // The line naming the peak (and, above 0, the lowest) bar; shown when they differ.
    Q_PROPERTY(bool showsHighlight READ showsHighlight NOTIFY stateChanged)
    Q_PROPERTY(QString peakLabel READ peakLabel NOTIFY stateChanged)
    Q_PROPERTY(QString peakAmount READ peakAmount NOTIFY stateChanged)
    Q_PROPERTY(bool showsLowest READ showsLowest NOTIFY stateChanged)
    Q_PROPERTY(QString lowestLabel READ lowestLabel NOTIFY stateChanged)
    Q_PROPERTY(QString lowestAmount READ lowestAmount NOTIFY stateChanged)

public:
    // Takes a new repository from the registry.
    explicit ProductAnalyticsCubit(QObject *parent = nullptr);
    explicit ProductAnalyticsCubit(std::shared_ptr<ProductsRepository> repository,
                                   QObject *parent = nullptr);
    ~ProductAnalyticsCubit() override;

    QCoro::Task<void> loadAnalytics(QString productId);
    // Shows another period of the analytics held; no request.
    void switchTab(ProductAnalyticsTab::Value tab);

    Q_INVOKABLE void load(const QString &productId);
    Q_INVOKABLE void showTab(int tab);

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage.value_or(QString()); }
    bool hasAnalytics() const { return state().analytics.has_value(); }
    int activeTab() const { return state().activeTab; }
    QString revenueText() const;
    QString quantityText() const;
    QString ordersText() const;
    bool hasAverage() const;
    QString averageText() const;
    QList<double> chartValues() const;
    QStringList chartLabels() const;
    bool chartEmpty() const;
    bool showsHighlight() const;
    QString peakLabel() const;
    QString peakAmount() const;
    bool showsLowest() const;
    QString lowestLabel() const;
    QString lowestAmount() const;

private:
    // The period of the active tab; an empty one without analytics.
    const ProductAnalyticsPeriod &shownPeriod() const;

    std::shared_ptr<ProductsRepository> m_repository;
    RequestGeneration m_loads;
};
