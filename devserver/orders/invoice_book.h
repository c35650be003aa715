#pragma once

#include "dev_request.h"
#include "orders/order_states.h"

#include <QJsonObject>
#include <QString>

class DemoStore;

// The stand-in's invoices: every booked order of a shop is its invoice, shown with its lines,
// its customer and its payment ("paymentDetails"). An invoice's status follows the order's
// amounts: PAID, PARTIAL (some paid), UNPAID (nothing paid), or REFUNDED once the order was
// returned.
namespace InvoiceBook {

// GET /invoices/<shop>: the shop's invoices matching "status" (one of the statuses above) and
// "search" (invoice number, customer name or phone), sorted by "sort" ("date_desc" by default,
// "date_asc", "amount_desc", "amount_asc", "customer_name_asc", "customer_name_desc") and paged
// by "page" and "limit".
DevResponse page(const DemoStore &store, const QString &shopId, const DevRequest &request);

// GET /invoices/<shop>/stats: totalInvoices, paidCount, pendingCount (with something owed),
// totalRevenue and outstandingAmount (what is owed), returned and cancelled invoices left out of
// the amounts.
QJsonObject stats(const DemoStore &store, const QString &shopId);

// The invoice of one order, as the list and the detail show it.
QJsonObject presented(const DemoStore &store, const QJsonObject &order);

// POST /orders/<id>/returns {"reason"?}: takes the whole order back once, in one write: every
// line's quantity back in stock, and what was left unpaid off the customer's credit balance
// (an entry of the customer's ledger). Answers what was done: the returned invoice's number,
// the lines and units restocked, the credit taken off, the customer's balance after it and the
// paid amount to hand back. The order's state machine decides (orders/order_states.h): 409 for
// an order already returned, cancelled or not yet delivered, 403 for a role that may not take
// it back; 500 when the write fails.
DevResponse returnOrder(DemoStore &store, const QJsonObject &order, const OrderStates::Mover &mover,
                        const QJsonObject &body);

} // namespace InvoiceBook
