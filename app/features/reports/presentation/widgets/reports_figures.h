#pragma once

#include "features/reports/domain/entities/shop_reports.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The sales trend card's figures. The peak's time and revenue are both empty unless both are
// there; the chart's points are given as parallel lists (a bar's ratio, label, revenue, orders).
struct ReportsSalesTrendView
{
    Q_GADGET
    QML_VALUE_TYPE(reportsSalesTrend)
    Q_PROPERTY(QString totalRevenue MEMBER totalRevenue)
    Q_PROPERTY(int totalOrders MEMBER totalOrders)
    Q_PROPERTY(QString peakTime MEMBER peakTime)
    Q_PROPERTY(QString peakRevenue MEMBER peakRevenue)
    Q_PROPERTY(QList<double> ratios MEMBER ratios)
    Q_PROPERTY(QStringList timeLabels MEMBER timeLabels)
    Q_PROPERTY(QStringList revenues MEMBER revenues)
    Q_PROPERTY(QList<int> orders MEMBER orders)

public:
    QString totalRevenue;
    int totalOrders = 0;
    QString peakTime;
    QString peakRevenue;
    QList<double> ratios;
    QStringList timeLabels;
    QStringList revenues;
    QList<int> orders;

    bool operator==(const ReportsSalesTrendView &) const = default;
};

// The delivery card's figures: the orders' count and revenue with their trend, the count of each
// status and the insight.
struct ReportsDeliveryView
{
    Q_GADGET
    QML_VALUE_TYPE(reportsDelivery)
    Q_PROPERTY(int totalOrders MEMBER totalOrders)
    Q_PROPERTY(QString totalRevenue MEMBER totalRevenue)
    Q_PROPERTY(QString trend MEMBER trend)
    Q_PROPERTY(QString trendDirection MEMBER trendDirection)
    Q_PROPERTY(int pending MEMBER pending)
    Q_PROPERTY(int inTransit MEMBER inTransit)
    Q_PROPERTY(int delivered MEMBER delivered)
    Q_PROPERTY(int cancelled MEMBER cancelled)
    Q_PROPERTY(QString insight MEMBER insight)

public:
    int totalOrders = 0;
    QString totalRevenue;
    QString trend;
    QString trendDirection;
    int pending = 0;
    int inTransit = 0;
    int delivered = 0;
    int cancelled = 0;
    QString insight;

    bool operator==(const ReportsDeliveryView &) const = default;
};

// What the reports cards show of the figures, apart from the views. Texts the service sent are
// passed on unchanged; the insights are the same in every language.
namespace ReportsFigures {

// "57% delivered · 1 in transit" (the delivered share rounded, halves up); empty without
// delivery orders.
QString deliveryInsight(const ReportDeliveryStatusBreakdown &counts);
// "<first shop> leads with <its revenue>"; empty without rows.
QString shopInsight(const QList<ReportShopRevenue> &rows);
// "<first seller> · <revenue> (<orders> orders)"; empty without rows.
QString sellerInsight(const QList<ReportSellerPerformance> &rows);
// A row's trend badge rises unless its text starts with "-" (the row's direction is not read).
bool rowTrendRises(const QString &trend);
// The avatar's letter: the name's first character upper-cased, "?" for an empty name.
QString avatarLetter(const QString &name);

// What the sales trend and delivery cards show.
ReportsSalesTrendView trendOf(const ReportSalesTrend &trend);
ReportsDeliveryView deliveryOf(const ReportDeliveryMetrics &metrics);

} // namespace ReportsFigures

// The rank colours of the comparison cards for QML: `ReportsRankColors.of(rank, Theme.isDark)`.
class ReportsRankColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Emerald, teal and violet for ranks 1 to 3; invalid (the view's secondary text colour)
    // from rank 4 on.
    Q_INVOKABLE static QColor of(int rank, bool dark);
};
