/*
 * Builds the history of a transfer from its optional people and times. of() decides which steps
 * have a row, and the two helpers fill in who took the step and when. A row stores a text key as
 * its label but finished texts as its value and time.
 */
#include "features/stock_transfer/presentation/widgets/transfer_timeline_row.h"

#include "core/localization/app_localizations.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

namespace transfer_timeline_row_detail {

// The name wins when there is one; otherwise the id goes into a numbered user text, so id 7 puts
// "7" there. With neither, the number is left blank.
QString person(const std::optional<QString> &name, const std::optional<qint64> &id)
{
    if (name)
        return *name;
    return AppLocalizations::trArgs(
        QStringLiteral("transfer_user_number"),
        {{QStringLiteral("number"), id ? QString::number(*id) : QString()}});
}

// The label stays an untranslated key, which also serves as the row's key(), so each step needs
// its own.
TransferTimelineRow entry(const char *label, const QString &value,
                          const std::optional<QDateTime> &time)
{
    return {.label = QString::fromLatin1(label),
            .value = value,
            .time = time ? TransferFormat::detailDateTime(*time) : QString()};
}

} // namespace transfer_timeline_row_detail

// Same order as the case numbers in roleValue().
QList<QByteArray> TransferTimelineRow::roleNames()
{
    return {"label", "value", "time"};
}

QVariant TransferTimelineRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return label;
    case 1:
        return value;
    case 2:
        return time;
    default:
        return {};
    }
}

QList<TransferTimelineRow> TransferTimelineRow::of(const StockTransfer &transfer)
{
    using namespace transfer_timeline_row_detail;
    QList<TransferTimelineRow> entries;
    // Either the person or the time is enough for a row: a request with only a creation time still
    // appears, with the blank-number user text.
    if (transfer.requestedBy || transfer.createdAt)
        entries.append(entry("transfer_requested_by",
                             person(transfer.requestedByName, transfer.requestedBy),
                             transfer.createdAt));
    if (transfer.approvedBy || transfer.approvedAt)
        entries.append(entry("transfer_approved_by",
                             person(transfer.approvedByName, transfer.approvedBy),
                             transfer.approvedAt));
    // This step has no person, so the time alone decides, and a fixed text takes the person's
    // place.
    if (transfer.dispatchedAt)
        entries.append(entry("transfer_dispatched_at",
                             AppLocalizations::tr(QStringLiteral("transfer_in_transit")),
                             transfer.dispatchedAt));
    if (transfer.receivedBy || transfer.receivedAt)
        entries.append(entry("transfer_received_by",
                             person(transfer.receivedByName, transfer.receivedBy),
                             transfer.receivedAt));
    return entries;
}
