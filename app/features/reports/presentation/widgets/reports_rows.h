#pragma once

#include "features/reports/domain/entities/shop_reports.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// A shop of the report's selector, keyed by its id. Roles: shopId, name, shopLocation.
struct ReportsShopRow
{
    ReportShopOption shop;

    QString key() const { return shop.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ReportsShopRow &) const = default;
};

// A summary card of the report, keyed by its place. Roles: value, label, subtitle, trend and
// trendDirection, as the service gave them.
struct ReportsSummaryRow
{
    int position = 0;
    SummaryCardData card;

    // Revenue, orders, the year's revenue and all orders, in that order.
    static QList<ReportsSummaryRow> allOf(const ReportSummaryCards &cards);
    QString key() const { return QString::number(position); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ReportsSummaryRow &) const = default;
};

// A ranked row of the shop comparison or the sellers' performance, keyed by its rank. Roles:
// rowId (the shop or seller), name, letter (the name's first letter, "?" without one), role
// (sellers), revenue, orders, trend, rises (the trend's text does not start with "-"), progress
// (the bar, 0 to 1) and rank (from 1, in the order the service sent the rows).
struct ReportsRankRow
{
    int rank = 0;
    QString id;
    QString name;
    QString role;
    QString revenue;
    int orders = 0;
    QString trend;
    double progressRatio = 0;

    static QList<ReportsRankRow> shopsOf(const QList<ReportShopRevenue> &rows);
    static QList<ReportsRankRow> sellersOf(const QList<ReportSellerPerformance> &rows);
    QString key() const { return QString::number(rank); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ReportsRankRow &) const = default;
};
