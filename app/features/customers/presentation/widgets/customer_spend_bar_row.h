#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One bar of the customer detail's spend chart, keyed by its place (0 the oldest of six). Roles:
// month (its short name in the language shown), amountText (empty for nothing spent), barHeight
// (0..1 of the tallest), isPeak, isCurrent.
struct CustomerSpendBarRow
{
    int position = 0;
    QString month;
    QString amountText;
    double barHeight = 0;
    bool isPeak = false;
    bool isCurrent = false;

    QString key() const { return QString::number(position); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerSpendBarRow &) const = default;
};
