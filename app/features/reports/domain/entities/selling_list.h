#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The selling list: how each product of the active shop sells over a range of dates.

enum class SellingListType { topSelling, leastSelling };
// "least" gives leastSelling; anything else, an empty or missing value included, topSelling.
SellingListType sellingListTypeFromQuery(const QString &value);

// The list's orders, each sent as a sort key and a direction.
enum class SellingListSortBy {
    qtyDesc,
    qtyAsc,
    revenueDesc,
    revenueAsc,
    ordersDesc,
    ordersAsc,
    nameAsc,
    nameDesc
};
// "quantitySold", "revenue", "orderCount" or "name".
QString sortKeyOf(SellingListSortBy sortBy);
// "asc" or "desc".
QString sortOrderOf(SellingListSortBy sortBy);

enum class SellingDatePreset {
    allTime,
    today,
    yesterday,
    thisWeek,
    thisMonth,
    lastMonth,
    thisYear,
    custom
};
// The "filter" value: "all_time", "today", ..., "custom".
QString filterValueOf(SellingDatePreset preset);

// A range of local times; an end that is not there is open.
struct SellingDateRange
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    bool operator==(const SellingDateRange &) const = default;
};

// The range of a preset at `now`, in the shop's days: from midnight of its first day to the end of
// its last day; weeks start on Monday. None for allTime and custom.
SellingDateRange presetRange(SellingDatePreset preset, const QDateTime &now);

struct SellingListFilters
{
    SellingListType type = SellingListType::topSelling;
    SellingListSortBy sortBy = SellingListSortBy::qtyDesc;
    SellingDatePreset datePreset = SellingDatePreset::allTime;
    std::optional<QDateTime> customFrom;
    std::optional<QDateTime> customTo;

    // The preset, custom dates dropped unless it is custom.
    SellingListFilters withPreset(SellingDatePreset preset) const;
    // The custom range of the days from `from` to `to` (in either order), both whole.
    SellingListFilters withCustomDays(QDate from, QDate to) const;
    // The custom dates for custom, else the preset's range at `now`.
    SellingDateRange effectiveDateRange(const QDateTime &now) const;

    bool operator==(const SellingListFilters &) const = default;
};

struct SellingListItem
{
    QString productId; // the key of a row
    QString name;
    QString sku;
    QString barcode;
    QString category;
    double quantitySold = 0;
    QString unit = QStringLiteral("pcs");
    double revenue = 0; // rupees
    int orderCount = 0;
    double currentStock = 0;

    // Sold by weight or measure (kg, litre, ml, ...).
    bool isWeighted() const;

    bool operator==(const SellingListItem &) const = default;
};

// One page of the selling list as the service answered it.
struct SellingListPage
{
    bool hasMore = false;
    QList<SellingListItem> items;
    std::optional<QString> nextCursor;
    int totalCount = 0;

    bool operator==(const SellingListPage &) const = default;
};
