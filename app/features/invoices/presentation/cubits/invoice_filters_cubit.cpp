/*
 * Holds the chosen payment filter and sort as one InvoiceFilters state and translates between its
 * enums and the names the view uses. A name is looked up in a table, its position is cast to the
 * enum, and the enum setter emits the new state; the name getters go the opposite way through the
 * same tables.
 */
#include "features/invoices/presentation/cubits/invoice_filters_cubit.h"

#include <array>
#include <utility>

namespace invoice_filters_detail {
// The position of a name is its enum value, so the order here must match InvoicePaymentFilter:
// "paid" stands at 4 and becomes InvoicePaymentFilter(4).
constexpr std::array<const char *, 8> filterNames{"all",  "unpaid",    "pending", "partial",
                                                  "paid", "completed", "failed",  "refunded"};
// Tied by position to InvoiceSortBy in the same way; a name added or moved here needs the same
// change in the enum.
constexpr std::array<const char *, 7> sortNames{
    "none",      "dateDesc",        "dateAsc",         "amountDesc",
    "amountAsc", "customerNameAsc", "customerNameDesc"};

template <std::size_t N>
std::optional<int> indexOf(const std::array<const char *, N> &names, const QString &name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names.at(i)))
            return int(i);
    }
    // No index rather than a number: 0 is a real answer ("all", "none"), and the callers test the
    // optional, not its value.
    return std::nullopt;
}
} // namespace invoice_filters_detail

InvoiceFiltersCubit::InvoiceFiltersCubit(QObject *parent)
    : Cubit(InvoiceFilters(), parent)
{
}

void InvoiceFiltersCubit::setPaymentFilter(InvoicePaymentFilter filter)
{
    if (filter == state().paymentFilter)
        return;
    // Starts from the current state so that the sort order is carried over.
    InvoiceFilters next = state();
    next.paymentFilter = filter;
    emitState(next);
}

void InvoiceFiltersCubit::setSortBy(InvoiceSortBy sortBy)
{
    if (sortBy == state().sortBy)
        return;
    InvoiceFilters next = state();
    next.sortBy = sortBy;
    emitState(next);
}

void InvoiceFiltersCubit::selectPaymentFilter(const QString &name)
{
    if (const auto index =
            invoice_filters_detail::indexOf(invoice_filters_detail::filterNames, name))
        setPaymentFilter(InvoicePaymentFilter(*index));
}

void InvoiceFiltersCubit::selectSortBy(const QString &name)
{
    if (const auto index = invoice_filters_detail::indexOf(invoice_filters_detail::sortNames, name))
        setSortBy(InvoiceSortBy(*index));
}

QString InvoiceFiltersCubit::paymentFilterName() const
{
    // at() throws std::out_of_range for an enum value that has no name in the table.
    return QLatin1String(
        invoice_filters_detail::filterNames.at(std::size_t(state().paymentFilter)));
}

QString InvoiceFiltersCubit::sortByName() const
{
    return QLatin1String(invoice_filters_detail::sortNames.at(std::size_t(state().sortBy)));
}
