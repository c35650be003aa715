/*
 * Turns one supplier into the values of its card and shortens large amounts for the figures above
 * the list. The view asks roleValue for one value at a time, by the position of its name in
 * roleNames. Optional or empty details are dropped before joining, so no separator is left without
 * a text beside it.
 */
#include "features/purchases/presentation/widgets/supplier_row.h"

#include "core/localization/app_localizations.h"
#include "features/purchases/presentation/purchase_texts.h"

#include <QStringList>
#include <cmath>

QList<QByteArray> SupplierRow::roleNames()
{
    // These positions are the case numbers in roleValue; change both together.
    return {"supplierId", "name", "initials", "company", "metaText", "pendingOrders", "billedText"};
}

QString SupplierRow::locationText(const Supplier &supplier)
{
    QStringList parts;
    for (const std::optional<QString> &part : {supplier.city, supplier.state}) {
        // A part can be missing or present but empty, and both are skipped: no city and the state
        // "Goa" gives "Goa", not ", Goa".
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QStringLiteral(", "));
}

QVariant SupplierRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return supplier.id;
    case 1:
        return supplier.name;
    case 2:
        return supplier.initials();
    case 3:
        return supplier.company != supplier.name ? supplier.company : QString();
    case 4: {
        QStringList parts{supplier.phone,
                          AppLocalizations::countText(supplier.totalOrders,
                                                      QStringLiteral("supplier_po_count_one"),
                                                      QStringLiteral("supplier_po_count"))};
        const QString location = locationText(supplier);
        if (!location.isEmpty())
            parts.append(location);
        // A supplier without a phone number leaves an empty first part, which would otherwise put
        // a bullet at the start.
        parts.removeAll(QString());
        return parts.join(QStringLiteral(" • "));
    }
    case 5:
        return supplier.pendingOrders;
    case 6:
        return PurchaseTexts::money(supplier.totalAmount);
    default:
        return {};
    }
}

QString supplierShortAmount(double amount)
{
    const QString rupee = QStringLiteral("₹");
    // The largest unit is tested first, since a lakh also passes the test for a thousand. 250000 /
    // 100000 gives "₹2.5L" with one decimal; 45600 / 1000 is 45.6, rounded to "₹46k".
    if (amount >= 100000)
        return rupee + QString::number(amount / 100000, 'f', 1) + u'L';
    if (amount >= 1000)
        return rupee + QString::number(std::round(amount / 1000), 'f', 0) + u'k';
    return rupee + QString::number(std::round(amount), 'f', 0);
}
