#pragma once

#include "features/pos/domain/entities/checkout_settlement.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The checkout's settlement as the panel shows it: the kind, the formatted amounts (empty where
// there is none), the confirm button's text key and amount and the confirm bar's summary.
struct PosSettlementView
{
    Q_GADGET
    QML_VALUE_TYPE(posSettlement)
    Q_PROPERTY(CheckoutAdjustmentKinds::Value kind MEMBER kind CONSTANT)
    // The text key of the line that explains the settlement; empty when there is nothing to
    // settle.
    Q_PROPERTY(QString hintKey MEMBER hintKey CONSTANT)
    Q_PROPERTY(QString bill MEMBER bill CONSTANT)
    Q_PROPERTY(QString discount MEMBER discount CONSTANT)
    // Signed: -₹0.01 taken off is not ₹0.01 added.
    Q_PROPERTY(QString roundOff MEMBER roundOff CONSTANT)
    // The same, empty when there is no round-off.
    Q_PROPERTY(QString roundOffSigned MEMBER roundOffSigned CONSTANT)
    Q_PROPERTY(QString udhaar MEMBER udhaar CONSTANT)
    Q_PROPERTY(QString extra MEMBER extra CONSTANT)
    Q_PROPERTY(QString payable MEMBER payable CONSTANT)
    Q_PROPERTY(QString confirmKey MEMBER confirmKey CONSTANT)
    Q_PROPERTY(QString confirmAmount MEMBER confirmAmount CONSTANT)
    Q_PROPERTY(QString summaryKey MEMBER summaryKey CONSTANT)
    Q_PROPERTY(QString summaryAmount MEMBER summaryAmount CONSTANT)

public:
    CheckoutAdjustmentKinds::Value kind = CheckoutAdjustmentKind::NoAdjustment;
    QString hintKey;
    QString bill;
    QString discount;
    QString roundOff;
    QString roundOffSigned;
    QString udhaar;
    QString extra;
    QString payable;
    QString confirmKey;
    QString confirmAmount;
    QString summaryKey;
    QString summaryAmount;

    static PosSettlementView of(const CheckoutSettlement &settlement);
    bool operator==(const PosSettlementView &) const = default;
};
