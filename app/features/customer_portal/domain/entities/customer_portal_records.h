/*
 * Holds the plain values that travel between the portal's repository and its state holders:
 * orders, shops, products, the profile, spending figures and the checkout request. They are copied
 * freely and own no resources beyond their Qt members. Each struct compares member by member, and
 * the state holders' states rely on that for their own defaulted comparison, so a new field joins
 * the comparison by itself but its type must have operator== too.
 */
#pragma once

#include "core/theme/content_colours.h"
#include "shared/payment_method.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// `pending` is both the start value of an order and the answer for an unknown name.
enum class CustomerOrderStatus { pending, confirmed, outForDelivery, delivered, cancelled };
enum class CustomerShopFilter { all, nearby, purchased };
// The numeric values matter: CustomerDashboardCubit gives them out by a cast as 0 for week and 1
// for month, so the order must stay.
enum class CustomerSpendingPeriod { week, month };
enum class CustomerCheckoutPayment { cod, online };

// The plain names that go on the wire: "nearby", "cod", "outForDelivery".
QString customerShopFilterName(CustomerShopFilter filter);
QString customerCheckoutPaymentName(CustomerCheckoutPayment payment);
// A date as the portal writes it: "10 Jun 2026".
QString customerPortalDate(const QDateTime &at);
// The status of a name; pending for any other text.
CustomerOrderStatus customerOrderStatusOf(const QString &name);

// One line of an order. `lineTotal` is a stored value of its own; nothing here ties it to quantity
// times unit price.
struct CustomerOrderItem
{
    QString productId;
    QString name;
    // A double, so parts of a unit such as 0.5 can be ordered.
    double quantity = 0;
    QString unit;
    double unitPrice = 0;
    double lineTotal = 0;

    bool operator==(const CustomerOrderItem &) const = default;
};

// An order as the portal shows it. Subtotal, GST and total are three stored amounts, none worked
// out from the others here.
struct CustomerOrder
{
    QString id;
    QString orderNumber;
    QString shopId;
    QString shopName;
    QString shopAddress;
    quint32 shopColorValue = AppColors::brandIndigo;
    QList<CustomerOrderItem> items;
    double subtotal = 0;
    double gst = 0;
    double total = 0;
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    CustomerOrderStatus status = CustomerOrderStatus::pending;
    QDateTime createdAt; // local time
    QString deliveryAddress;

    // "Rice", "Rice +2 more", or "No items".
    QString itemsSummary() const;
    // "10 Jun 2026"
    QString formattedDate() const;

    bool operator==(const CustomerOrder &) const = default;
};

// A shop as listed for one customer: spending, order count and `hasPurchased` belong to that
// customer, not to the shop alone.
struct CustomerShop
{
    QString id;
    QString name;
    QString address;
    QString phone;
    double distanceKm = 0;
    bool hasPurchased = false;
    double totalSpent = 0;
    int orderCount = 0;
    quint32 colorValue = AppColors::brandIndigo;
    // Closed until the data says otherwise.
    bool isOpen = false;
    QString category;

    bool operator==(const CustomerShop &) const = default;
};

struct CustomerShopProduct
{
    QString id;
    QString name;
    QString category;
    double price = 0;
    QString unit;
    double stock = 0; // 0 or less: out of stock
    // Unset means there is no description, which differs from an empty one.
    std::optional<QString> description;
    // A rate of 5 on a price of 200 adds 200 * 5 / 100 = 10; CustomerShopDetailState::cartGst does
    // the sum.
    double gstRate = 0; // percent added to the price at checkout

    bool operator==(const CustomerShopProduct &) const = default;
};

struct CustomerProfile
{
    QString customerId;
    QString name;
    QString email;
    QString phone;
    QString addressLine;
    QString city;
    QString pincode;
    // Invalid until set; the profile tab then shows an empty text.
    QDateTime memberSince;
    int totalOrders = 0;
    double lifetimeSpend = 0;

    // The non-empty parts of street line, city and pincode joined by ", ".
    QString fullAddress() const;
    // First letters of the first and last word, upper-cased; "?" for a blank name.
    QString initials() const;

    bool operator==(const CustomerProfile &) const = default;
};

// One bar of the spending chart. The amount is kept unscaled; customerChartValues turns a whole
// list into bar heights.
struct SpendingChartPoint
{
    QString label;
    double amount = 0;
    bool operator==(const SpendingChartPoint &) const = default;
};

// One category's part of the spending. The percent comes with the record and is not worked out
// here.
struct CategorySpend
{
    QString category;
    double amount = 0;
    double percent = 0;
    quint32 colorValue = 0;
    bool operator==(const CategorySpend &) const = default;
};

struct PaymentMethodSpend
{
    PaymentMethod method = PaymentMethod::Cash;
    double amount = 0;
    double percent = 0;
    int orderCount = 0;
    bool operator==(const PaymentMethodSpend &) const = default;
};

struct TopRankedShop
{
    QString shopId;
    QString name;
    QString address;
    double totalSpent = 0;
    int orderCount = 0;
    // Starts at 0, unlike the colour of CustomerShop, which starts at brandIndigo.
    quint32 colorValue = 0;
    bool operator==(const TopRankedShop &) const = default;
};

struct TopRankedProduct
{
    QString productId;
    QString name;
    QString category;
    double totalSpent = 0;
    int timesBought = 0;
    bool operator==(const TopRankedProduct &) const = default;
};

// Everything the spending tab shows, in one answer. Both chart series come together, so switching
// between week and month needs no new request.
struct CustomerDashboardStats
{
    double totalSpent = 0;
    int totalOrders = 0;
    double averageOrderValue = 0;
    QList<SpendingChartPoint> weeklySpending;
    QList<SpendingChartPoint> monthlySpending;
    QList<CategorySpend> categorySpending;
    QList<PaymentMethodSpend> paymentBreakdown;
    QList<TopRankedShop> topShops;
    QList<TopRankedProduct> topProducts;

    bool operator==(const CustomerDashboardStats &) const = default;
};

// A cart line as it is ordered, with the name, unit and price it had when the request was made.
struct CustomerCheckoutItem
{
    QString productId;
    QString name;
    double quantity = 0;
    QString unit;
    double unitPrice = 0;
    bool operator==(const CustomerCheckoutItem &) const = default;
};

// What is sent to order from a shop. The comparison includes `idempotencyKey`, so two requests for
// the same goods differ when their keys do; CustomerShopCart::sameOrder compares without it.
struct CustomerCheckoutRequest
{
    QString shopId;
    QList<CustomerCheckoutItem> items;
    CustomerCheckoutPayment paymentType = CustomerCheckoutPayment::cod;
    QString deliveryAddress;
    // Sent with the order: a repeated request with the same key books it once.
    QString idempotencyKey;
    bool operator==(const CustomerCheckoutRequest &) const = default;
};
