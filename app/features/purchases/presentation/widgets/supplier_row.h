#pragma once

#include "features/purchases/domain/entities/supplier.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// One supplier card, keyed by the supplier's id. Roles: supplierId, name, initials, company
// (empty when it repeats the name), metaText ("9822098220 • 3 POs • Pune, Maharashtra"),
// pendingOrders, billedText.
struct SupplierRow
{
    Supplier supplier;

    static SupplierRow of(const Supplier &supplier) { return {supplier}; }
    QString key() const { return supplier.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const SupplierRow &) const = default;

    // The city and the state, each when there is one, joined by ", ".
    static QString locationText(const Supplier &supplier);
};

// The Suppliers tab's figures of the loaded suppliers: "₹2.5L" from a lakh, "₹46k" from a
// thousand, else whole rupees.
QString supplierShortAmount(double amount);
