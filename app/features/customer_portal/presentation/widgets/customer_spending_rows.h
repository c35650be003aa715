#pragma once

#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The rows of the portal's spending tab; amounts are formatted in rupees.

// A point of the spending chart, keyed by its place. Roles: label (the day or month as the
// service names it), barValue (0 to 1 of the largest) and amountText.
struct CustomerChartPointRow
{
    int position = 0;
    QString label;
    double barValue = 0;
    QString amountText;

    QString key() const { return QString::number(position); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerChartPointRow &) const = default;
};

// A category the customer spent on, keyed by its name. Roles: category, amountText, fraction
// (0 to 1), percentText ("38.5") and color.
struct CustomerCategoryRow
{
    CategorySpend spend;

    QString key() const { return spend.category; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerCategoryRow &) const = default;
};

// A way the customer paid, keyed by the method. Roles: methodKey ("portal_method_upi"),
// amountText, orderCount and percentText ("58").
struct CustomerPaymentRow
{
    PaymentMethodSpend spend;

    QString key() const;
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerPaymentRow &) const = default;
};

// A top shop or product, keyed by its rank. Roles: rank, name, category (products),
// timesBought (products), orderCount (shops), spentText and color (shops).
struct CustomerRankRow
{
    int rank = 0;
    QString name;
    QString category;
    int timesBought = 0;
    int orderCount = 0;
    double spent = 0;
    quint32 colorValue = 0;

    static QList<CustomerRankRow> shopsOf(const QList<TopRankedShop> &shops);
    static QList<CustomerRankRow> productsOf(const QList<TopRankedProduct> &products);
    QString key() const { return QString::number(rank); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerRankRow &) const = default;
};
