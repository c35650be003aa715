/*
 * Builds the bytes of a receipt. The composer writes title, heading, items, totals and closing in
 * order into one EscPosWriter, as text and ESC/POS commands. For a raster printer those bytes are
 * not sent themselves: they are drawn as a picture of the paper, which goes out behind the wake
 * sequence. A test receipt on such a printer skips the composer and is drawn from four lines of
 * text. The printer's name picks the route.
 */
#include "core/services/printer/receipt_escpos_encoder.h"

#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/escpos_writer.h"
#include "core/services/printer/receipt_logo.h"
#include "core/storage/shared_pref.h"
#include "core/utils/shop_time.h"

#include <cmath>

namespace {
using Alignment = EscPosWriter::Alignment;
using CharacterSize = EscPosWriter::CharacterSize;
using ReceiptTextLayout::formatAmount;
using ReceiptTextLayout::formatRow;

const QString thankYou = QStringLiteral("Thank you for shopping!");

QString rupees(std::optional<double> amount)
{
    return QStringLiteral("Rs. ") + formatAmount(amount);
}

QString shortDate(const QDate &date)
{
    // The check guards the table below: an invalid date has month 0, which would index -1. A valid
    // one gives, for example, "5 Mar 2024", in English whatever the locale.
    if (!date.isValid())
        return {};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1StringView(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The total printed: the one sent, else the sum of the lines; none for a receipt without both.
std::optional<double> printedTotal(const ReceiptPrintJob &job)
{
    if (job.total)
        return job.total;
    if (job.items.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const ReceiptLineItem &item : job.items)
        sum += item.lineTotal;
    // Rounding to hundredths drops the residue of binary sums: 0.1 + 0.2 adds up to
    // 0.30000000000000004 and becomes 0.3.
    return std::round(sum * 100) / 100;
}

// Composes one receipt. It keeps references to the job and the context, and m_layout points into
// the job, so both must outlive it; encode() uses it as a temporary within one statement. A null
// m_layout means the plain receipt, and the layout-only methods may run only when it is set.
class ReceiptComposer
{
public:
    ReceiptComposer(const ReceiptPrintJob &job, const ReceiptEscPosEncoder::PrintContext &context)
        : m_job(job)
        , m_layout(job.layout ? &*job.layout : nullptr)
        , m_context(context)
        , m_out(ReceiptEscPosEncoder::receiptColumns(job.layout))
    {
    }

    QByteArray compose(bool rasterPrinter)
    {
        // The reset goes first, since it would undo any setting sent before it. Both headings
        // leave the alignment at left for the rows, which is why the closing has to centre again.
        m_out.initialize();
        m_out.align(Alignment::center);
        // 80 mm paper gets a logo 200 dots wide, other paper 120. A logo that cannot be loaded
        // comes back as empty bytes, and the receipt then starts with its title.
        if (m_layout && m_layout->showStoreLogo)
            m_out.raw(ReceiptLogo::rasterCommand(
                m_layout->paperWidth == ReceiptPaperWidth::mm80 ? 200 : 120));
        title();
        if (m_layout)
            layoutHeading();
        else
            plainHeading();
        if (!m_job.isTest)
            itemsAndTotals();
        // Only the plain receipt prints date and time here; with a layout the date is already a
        // row of the heading.
        if (!m_layout)
            m_out.text(QStringLiteral("Date: %1\nTime: %2\n\n")
                           .arg(printedAt().date().toString(QStringLiteral("yyyy-MM-dd")),
                                printedAt().time().toString(QStringLiteral("HH:mm:ss"))));
        m_out.align(Alignment::center);
        if (m_layout)
            layoutClosing();
        else
            plainClosing();
        // ESC d 6 feeds six lines and GS V 0 cuts. For a raster printer the bytes only become a
        // picture, so they carry no paper movement.
        if (!rasterPrinter)
            m_out.raw(literalBytes("\x1B\x64\x06\x1D\x56\x00"));
        return m_out.takeBytes();
    }

private:
    // The sale's own time on the shop's clock, else the time of printing.
    QDateTime printedAt() const
    {
        return m_job.orderTime ? ShopTime::local(*m_job.orderTime) : m_context.now;
    }

    // Characters a line of the body holds: double-width characters take two columns each.
    int width() const { return columnsAt(bodySize()); }
    // Only big type halves the count: 32 columns hold 16 big characters and 48 hold 24, while tall
    // type keeps the full count.
    int columnsAt(CharacterSize size) const
    {
        return size == CharacterSize::big ? m_out.columns() / 2 : m_out.columns();
    }
    // Each pair is two characters, so half as many pairs as columns fill the line: 16 pairs for 32
    // columns.
    QString dashes() const { return QStringLiteral("- ").repeated(width() / 2); }
    QString stars() const { return QString(width(), u'*'); }

    // A label and its value. A value that fills the line prints alone (wrapped when longer); a
    // label that does not fit whole beside its value takes a row of its own above it, so
    // nothing is cut or runs off the paper.
    void row(const QString &left, const QString &right)
    {
        const int columns = width();
        if (right.size() >= columns) {
            lines(ReceiptTextLayout::wrapWords(right, columns));
        } else if (!left.isEmpty() && left.size() + 1 + right.size() > columns) {
            // The 1 in the test is the blank between both parts. In 16 columns "Receipt No" (10)
            // and "INV-12" (6) need 17, so the label goes above and the value gets its own row.
            lines(ReceiptTextLayout::wrapWords(left, columns));
            m_out.row(formatRow(QString(), right, columns));
        } else {
            m_out.row(formatRow(left, right, columns));
        }
    }

    void lines(const QStringList &texts)
    {
        for (const QString &line : texts)
            m_out.text(line + u'\n');
    }

    void title()
    {
        m_out.bold(true);
        // The title has its own size: big for a large layout, otherwise tall, even above a body in
        // normal type. It must therefore wrap by columnsAt(size) and not by width().
        const CharacterSize size = m_layout && m_layout->fontSize == ReceiptFontSize::large
                                       ? CharacterSize::big
                                       : CharacterSize::tall;
        m_out.characterSize(size);
        const bool named = m_layout && !m_layout->storeName.isEmpty();
        lines(ReceiptTextLayout::wrapWords(
            named ? m_layout->storeName : QStringLiteral("QUILLO Store"), columnsAt(size)));
        // The body's size has to be sent here, because the rows and rules that follow are measured
        // for it.
        m_out.characterSize(bodySize());
        m_out.bold(false);
    }

    // The single source of the body's type size: title() sends it to the printer and width()
    // counts columns by it. If the two differed, rows would be padded for the wrong line length.
    CharacterSize bodySize() const
    {
        if (!m_layout || m_layout->fontSize == ReceiptFontSize::small)
            return CharacterSize::normal;
        return m_layout->fontSize == ReceiptFontSize::large ? CharacterSize::big
                                                            : CharacterSize::tall;
    }

    void plainHeading()
    {
        m_out.text(stars() + u'\n');
        m_out.text(m_job.isTest ? QStringLiteral("         TEST PRINT\n")
                                : QStringLiteral("       CASH RECEIPT\n"));
        m_out.text(stars() + QStringLiteral("\n\n"));
        m_out.align(Alignment::left);
    }

    void layoutHeading()
    {
        lines(ReceiptTextLayout::wrapWords(m_layout->headerMessage, width()));
        m_out.text(dashes() + u'\n');
        m_out.align(Alignment::left);
        row(QStringLiteral("Date"), shortDate(printedAt().date()));
        // A test receipt stops after the date. Of the sale's rows, payment and receipt number need
        // only a value, while customer, cashier and GST need their layout switch and a non-empty
        // text as well.
        if (!m_job.isTest) {
            if (m_job.paymentMethod)
                row(QStringLiteral("Payment"), m_job.paymentMethod->toUpper());
            if (m_job.receiptNumber)
                row(QStringLiteral("Receipt No"), *m_job.receiptNumber);
            if (m_layout->showCustomerDetails && hasText(m_job.customerName))
                row(QStringLiteral("Customer"), *m_job.customerName);
            if (m_layout->showCashierName && hasText(m_job.cashierName))
                row(QStringLiteral("Cashier"), *m_job.cashierName);
            if (m_layout->showGstNumber && !m_layout->gstin.isEmpty())
                row(QStringLiteral("GST"), m_layout->gstin);
        }
        m_out.align(Alignment::center);
        m_out.text(dashes() + u'\n');
        m_out.align(Alignment::left);
    }

    void itemsAndTotals()
    {
        // With a layout the heading has printed the receipt number and a rule, so only the plain
        // receipt needs them here.
        if (!m_layout) {
            if (m_job.receiptNumber)
                m_out.text(QStringLiteral("Receipt No: ") + *m_job.receiptNumber +
                           QStringLiteral("\n\n"));
            m_out.text(QStringLiteral("Items:\n"));
            m_out.text(dashes() + u'\n');
        }
        for (const ReceiptLineItem &item : m_job.items)
            itemRow(item);
        m_out.text(dashes() + u'\n');
        totals();
    }

    void itemRow(const ReceiptLineItem &item)
    {
        const QString quantity = ReceiptTextLayout::formatQuantity(item.quantity);
        // A single piece without a unit gets no trailing blank: " x 1". A quantity formatted as
        // "2" with unit "kg" gives " x 2 kg".
        const QString suffix = quantity == u"1" && item.unit.isEmpty()
                                   ? QStringLiteral(" x 1")
                                   : QStringLiteral(" x ") + quantity + u' ' + item.unit;
        for (const ReceiptTextLayout::Row &row :
             ReceiptTextLayout::itemRows(item.name, suffix, rupees(item.lineTotal), width()))
            m_out.row(row);
    }

    void totals()
    {
        // With neither a total nor items the whole block is left out, payment rows and closing
        // rule included.
        const std::optional<double> total = printedTotal(m_job);
        if (!total)
            return;
        row(QStringLiteral("Subtotal"), rupees(m_job.subtotal ? m_job.subtotal : total));
        if (m_layout && m_layout->showTax && m_job.subtotal && m_job.tax)
            row(QStringLiteral("TAX"), rupees(m_job.tax));
        // The minus sign is part of the text and fabs() removes the job's own, so a discount sent
        // as 50 or as -50 prints the same. Zero prints no row.
        if (m_job.discount && *m_job.discount != 0)
            row(QStringLiteral("Discount"),
                QStringLiteral("-Rs. ") + formatAmount(std::fabs(*m_job.discount)));
        if (m_job.roundOff && *m_job.roundOff != 0)
            row(QStringLiteral("Round Off"), rupees(m_job.roundOff));
        m_out.bold(true);
        row(QStringLiteral("TOTAL"), rupees(total));
        m_out.bold(false);
        payment();
        m_out.text(dashes() + u'\n');
    }

    // What was paid, the change given back and what stays owed; the heading says how.
    void payment()
    {
        // A paid amount prints even when it is zero, as on a sale wholly on credit; change and
        // owed amounts print only when they are not zero.
        if (m_job.amountPaid)
            row(QStringLiteral("Paid"), rupees(m_job.amountPaid));
        if (m_job.change && *m_job.change != 0)
            row(QStringLiteral("Change"), rupees(m_job.change));
        if (m_job.amountOwed && *m_job.amountOwed != 0)
            row(QStringLiteral("Owed (Udhaar)"), rupees(m_job.amountOwed));
    }

    void plainClosing()
    {
        m_out.bold(true);
        m_out.text(stars() + u'\n');
        m_out.text(QStringLiteral("Thank You\n"));
        m_out.text(stars() + QStringLiteral("\n\n\n\n\n"));
        m_out.bold(false);
    }

    void layoutClosing()
    {
        if (m_layout->showBarcode && !m_job.isTest && m_job.receiptNumber) {
            // GS h 3C makes the bars 60 dots high, GS H 2 puts the readable text below them, GS w
            // 1 sets the module width, and GS k 4 starts a CODE39 barcode, whose data runs until
            // the 00 byte sent after it.
            m_out.raw(literalBytes("\x1D\x68\x3C\x1D\x48\x02\x1D\x77\x01\x1D\x6B\x04"));
            // CODE39 has no lower-case letters, hence the upper case.
            m_out.raw(EscPosWriter::encodeText(m_job.receiptNumber->toUpper()));
            m_out.raw(literalBytes("\x00"));
            m_out.text(QStringLiteral("\n\n"));
        }
        lines(ReceiptTextLayout::wrapWords(thankYou, width()));
        // An empty footer is replaced by the standard line, and one equal to the thank-you text is
        // skipped so that it does not print twice.
        const QString &footer = m_layout->footerMessage;
        if (footer.isEmpty())
            lines(ReceiptTextLayout::wrapWords(QStringLiteral("Visit again . Powered by QUILLO"),
                                               width()));
        else if (footer != thankYou)
            lines(ReceiptTextLayout::wrapWords(footer, width()));
        m_out.text(QStringLiteral("\n\n\n\n"));
    }

    const ReceiptPrintJob &m_job;
    const ReceiptLayout *m_layout;
    const ReceiptEscPosEncoder::PrintContext &m_context;
    EscPosWriter m_out;
};
} // namespace

ReceiptEscPosEncoder::PrintContext ReceiptEscPosEncoder::currentContext()
{
    return {SharedPref::getString(QStringLiteral("last_connected_printer_name"), QString()),
            ShopTime::now()};
}

int ReceiptEscPosEncoder::receiptColumns(const std::optional<ReceiptLayout> &layout)
{
    // A5, A4 and a job without a layout all fall to 32 columns.
    return layout && layout->paperWidth == ReceiptPaperWidth::mm80 ? 48 : 32;
}

QByteArray ReceiptEscPosEncoder::encode(const ReceiptPrintJob &job) const
{
    // The context is read once per receipt, so the printer's name and the time cannot change
    // halfway through.
    return encode(job, currentContext());
}

QByteArray ReceiptEscPosEncoder::encode(const ReceiptPrintJob &job,
                                        const PrintContext &context) const
{
    const bool rasterPrinter = EscPosRasterHelper::shouldUseRaster(context.printerName);
    // Tested before composing, because the raster test page is not made from ESC/POS text.
    if (rasterPrinter && job.isTest)
        return encodeTestRaster(job, context);
    const QByteArray receipt = ReceiptComposer(job, context).compose(rasterPrinter);
    if (!rasterPrinter)
        return receipt;
    // Printers that take only images get the receipt as the picture of its paper, the way their
    // test receipt and labels print.
    const std::optional<ReceiptPaperWidth> paperWidth =
        job.layout ? std::optional(job.layout->paperWidth) : std::nullopt;
    QByteArray out;
    EscPosRasterHelper::appendPocketPrinterWake(out);
    out.append("\x1B\x40");
    // The picture must use the same column count the composer wrapped and padded for; with
    // another, lines would break or align differently.
    EscPosRasterHelper::appendRasterBitmap(
        out,
        EscPosPaper::image(receipt, receiptColumns(job.layout),
                           EscPosRasterHelper::resolvePrintWidth(paperWidth, context.printerName)));
    return out;
}

QByteArray ReceiptEscPosEncoder::encodeTestRaster(const ReceiptPrintJob &job,
                                                  const PrintContext &context) const
{
    const std::optional<ReceiptPaperWidth> paperWidth =
        job.layout ? std::optional(job.layout->paperWidth) : std::nullopt;
    // Without a layout the width is resolved from an empty paper width and the printer's name.
    const int width = EscPosRasterHelper::resolvePrintWidth(paperWidth, context.printerName);
    const bool named = job.layout && !job.layout->storeName.isEmpty();
    const QStringList lines{
        named ? job.layout->storeName : QStringLiteral("QUILLO Store"),
        QStringLiteral("TEST PRINT"),
        context.now.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
        QStringLiteral("Printer connection OK"),
    };
    QByteArray out;
    EscPosRasterHelper::appendPocketPrinterWake(out);
    // ESC @ resets the printer after it has been woken and before the image arrives.
    out.append("\x1B\x40");
    EscPosRasterHelper::appendRasterBitmap(out, EscPosRasterHelper::renderTextPage(lines, width));
    return out;
}
