#pragma once

#include "features/reports/domain/entities/shop_reports.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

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

// The maps the views read. The trend: totalRevenue, totalOrders, peakTime, peakRevenue (both empty
// unless both are there), ratios (the bars' values) and points (timeLabel, revenue, orders).
QVariantMap trendMap(const ReportSalesTrend &trend);
// The delivery card: totalOrders, totalRevenue, trend, trendDirection, pending, inTransit,
// delivered, cancelled, insight.
QVariantMap deliveryMap(const ReportDeliveryMetrics &metrics);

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
