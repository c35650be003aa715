#pragma once

#include "features/pos/domain/entities/pos_checkout.h"

#include <QString>

// A booked sale as its receipt prints it: the order as it was sent, the service's answer and the
// seller. Kept on the device from the answer until its receipt has printed, so a receipt that did
// not print (the program closed, the screen went, the printer failed) is offered again.
struct BookedSale
{
    PosCheckoutRequest sent;
    PosCheckoutResult result;
    QString cashierName;

    bool operator==(const BookedSale &) const = default;
};
