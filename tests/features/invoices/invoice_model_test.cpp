// Reading the service's invoice objects, pages, figures and return answers, and what an invoice
// derives from its fields.
#include "core/utils/json_reader.h"
#include "features/invoices/data/models/invoice_model.h"
#include "features/invoices/domain/entities/invoice_filters.h"
#include "features/invoices/presentation/widgets/invoice_payment_row.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object rather than an error, so a typing slip in a case
// would be read as `{}`.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(InvoiceModel, TakesTheFirstPresentSourceOfEachAmount)
{
    struct Case
    {
        const char *json;
        double total;
        double paid;
        double due;
    };
    // In the last case 500 less 100 would leave 400, but the stated due of 0 is taken: a stated
    // zero counts as present. An absent paid amount reads as 0, so the first three cases owe their
    // whole total.
    const Case cases[] = {
        // The nested payment details win over the invoice's own members.
        {R"({"paymentDetails":{"total":900},"totalAmount":700,"total":500})", 900, 0, 900},
        {R"({"totalAmount":700,"total":500})", 700, 0, 700},
        {R"({"total":500})", 500, 0, 500},
        // Without a stated due, it is what is left unpaid, never below 0.
        {R"({"total":500,"amountPaid":200})", 500, 200, 300},
        {R"({"total":500,"amountPaid":600})", 500, 600, 0},
        {R"({"paymentDetails":{"total":500,"amountPaid":100,"dueAmount":0}})", 500, 100, 0},
    };
    // The JSON is added to each message, as the line number alone would not tell which case
    // failed.
    for (const Case &c : cases) {
        const Invoice invoice = InvoiceModel::fromJson(objectOf(c.json));
        EXPECT_DOUBLE_EQ(invoice.total, c.total) << c.json;
        EXPECT_DOUBLE_EQ(invoice.amountPaid, c.paid) << c.json;
        EXPECT_DOUBLE_EQ(invoice.dueAmount, c.due) << c.json;
    }
}

TEST(InvoiceModel, ReadsStatusAndMethodTexts)
{
    struct Case
    {
        const char *json;
        InvoicePaymentStatus status;
        PaymentMethod method;
    };
    // Texts are matched whatever their case, and the nested payment details win over the outer
    // status. "Returned" reads as refunded and "CANCELLED" as failed. An unknown or absent status
    // falls back to paid, an unknown or absent method to cash.
    const Case cases[] = {
        {R"({"status":"PAID","paymentMethod":"UPI"})", InvoicePaymentStatus::paid,
         PaymentMethod::Upi},
        {R"({"paymentDetails":{"status":"Returned","method":"credit"},"status":"PAID"})",
         InvoicePaymentStatus::refunded, PaymentMethod::Credit},
        {R"({"status":"CANCELLED","paymentMethod":"wallet"})", InvoicePaymentStatus::failed,
         PaymentMethod::Cash},
        {R"({"paymentStatus":"Pending"})", InvoicePaymentStatus::pending, PaymentMethod::Cash},
        {R"({"status":"sometimes"})", InvoicePaymentStatus::paid, PaymentMethod::Cash},
        {R"({})", InvoicePaymentStatus::paid, PaymentMethod::Cash},
    };
    for (const Case &c : cases) {
        const Invoice invoice = InvoiceModel::fromJson(objectOf(c.json));
        EXPECT_EQ(invoice.paymentStatus, c.status) << c.json;
        EXPECT_EQ(invoice.paymentMethod, c.method) << c.json;
    }
}

TEST(InvoiceModel, ReadsLinesWithDerivedQuantitiesAndImages)
{
    // The four lines cover a quantity to be derived, one that cannot be, an unusable image entry,
    // and an image address competing with an image list.
    const Invoice invoice = InvoiceModel::fromJson(objectOf(R"({"items":[
        {"id":12,"name":"Rice","unit":"KG","unitPrice":40,"quantity":0,"lineTotal":100},
        {"id":"a","unitPrice":0,"quantity":0,"totalAmount":0,"images":[{"path":"p/rice.png"}]},
        {"images":[7]},
        {"imageUrl":"https://cdn.example/x.png","images":["ignored.png"]}
    ]})"));
    // Must hold before the lines are indexed below.
    ASSERT_EQ(invoice.items.size(), 4);
    EXPECT_EQ(invoice.items[0].id, QStringLiteral("12"));
    // The quantity of 0 is replaced by the line total over the unit price: 100 / 40 = 2.5.
    EXPECT_DOUBLE_EQ(invoice.items[0].quantity, 2.5);
    EXPECT_TRUE(invoice.items[0].isWeighted());
    // With a unit price of 0 there is nothing to divide by, so the quantity stays 0.
    EXPECT_DOUBLE_EQ(invoice.items[1].quantity, 0);
    EXPECT_EQ(invoice.items[1].unit, QStringLiteral("PIECE"));
    ASSERT_TRUE(invoice.items[1].imageUrl.has_value());
    // A relative path from the image list is completed to an address under `/uploads/`.
    EXPECT_TRUE(invoice.items[1].imageUrl->endsWith(QStringLiteral("/uploads/p/rice.png")));
    // The entry 7 is no image object; it is passed over without making the whole invoice
    // unreadable.
    EXPECT_FALSE(invoice.items[2].hasImage());
    // A full address is kept as it stands, and the image list is not consulted.
    EXPECT_EQ(invoice.items[3].imageUrl, QStringLiteral("https://cdn.example/x.png"));
}

TEST(InvoiceModel, RefusesMembersOfTheWrongKind)
{
    // Each text is valid JSON with one member of the wrong kind: text for a number, text for an
    // object, an object for a list, a number as a line, a date that does not parse, a fraction for
    // a whole number, and a number for text. Reading must throw, since a silent default would show
    // a wrong invoice.
    for (const char *json :
         {R"({"total":"500"})", R"({"customer":"Asha"})", R"({"items":{"name":"x"}})",
          R"({"items":[3]})", R"({"date":"yesterday"})", R"({"avatarColorValue":1.5})",
          R"({"invoiceNumber":42})"}) {
        EXPECT_THROW(InvoiceModel::fromJson(objectOf(json)), JsonTypeError) << json;
    }
}

TEST(InvoiceModel, ShowsTheSaleOnTheShopsClock)
{
    struct Case
    {
        const char *json;
        const char *shown;
    };
    // The shop's clock is 5:30 ahead of UTC: 15:35 becomes 21:05 and 06:30 becomes noon. A time
    // that already carries +05:30 stays as it is. The cases also show that the moment may come as
    // `date`, `time` or `purchasedAt`.
    const Case cases[] = {
        // 18:50 UTC on the 4th is 00:20 on the 5th in India: the day the shop sold it.
        {R"({"date":"2025-03-04T18:50:00.000Z"})", "5 Mar 2025, 12:20 am"},
        {R"({"time":"2025-03-05T15:35:00Z"})", "5 Mar 2025, 9:05 pm"},
        {R"({"purchasedAt":"2025-12-31T06:30:00+00:00"})", "31 Dec 2025, 12:00 pm"},
        {R"({"date":"2025-03-05T09:05:00+05:30"})", "5 Mar 2025, 9:05 am"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InvoiceModel::fromJson(objectOf(c.json)).formattedDateTime(),
                  QString::fromUtf8(c.shown))
            << c.json;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    // An invoice without any date takes the current time; the second of slack keeps a slightly
    // earlier value from failing the test.
    EXPECT_GE(InvoiceModel::fromJson({}).date, before.addSecs(-1));
}

TEST(InvoiceModel, DerivesRoundOffDueAndInitials)
{
    // The round-off is negative on purpose: its size decides, not its sign. The initials come from
    // the first and last words, so "asha rani devi" gives AD despite the extra spaces.
    Invoice invoice{.customerName = QStringLiteral("  asha  rani  devi "),
                    .roundoffAmount = -0.4,
                    .dueAmount = 150,
                    .paymentStatus = InvoicePaymentStatus::partial};
    EXPECT_TRUE(invoice.hasRoundOff());
    EXPECT_TRUE(invoice.hasDue());
    EXPECT_EQ(invoice.customerInitials(), QStringLiteral("AD"));
    // Half a paisa is too small to count as a round-off. The due amount stays at 150, so it is the
    // paid status alone that makes `hasDue` false below.
    invoice.roundoffAmount = 0.005;
    invoice.paymentStatus = InvoicePaymentStatus::paid;
    invoice.customerName = QStringLiteral("  ");
    EXPECT_FALSE(invoice.hasRoundOff());
    EXPECT_FALSE(invoice.hasDue());
    EXPECT_EQ(invoice.customerInitials(), QStringLiteral("?"));
}

// A cancelled or returned sale owes nothing, whatever due it is read with: no due on its card
// and no udhaar among its payment rows.
TEST(InvoiceModel, ACancelledOrReturnedSaleOwesNothing)
{
    // The amounts are the same in every case, 90 due of 110, so only the status can change the
    // outcome.
    const struct
    {
        const char *status;
        bool owes;
    } cases[] = {{"PARTIAL", true},   {"UNPAID", true},    {"CANCELLED", false},
                 {"REFUNDED", false}, {"returned", false}, {"PAID", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // The pieces join to one nested object, for example
        // `{"paymentDetails":{"total":110,"amountPaid":20,"dueAmount":90,"status":"PARTIAL"}}`.
        const QByteArray json = QByteArrayLiteral(R"({"paymentDetails":{"total":110,)") +
                                R"("amountPaid":20,"dueAmount":90,"status":")" + c.status +
                                R"("}})";
        const Invoice invoice = InvoiceModel::fromJson(objectOf(json.constData()));
        EXPECT_EQ(invoice.hasDue(), c.owes);
        bool udhaar = false;
        for (const InvoicePaymentRow &row : InvoicePaymentRow::forInvoice(invoice))
            udhaar = udhaar || row.labelKey == u"pos_udhaar";
        // The rows must agree with `hasDue`, or a card and its payment details would contradict
        // each other.
        EXPECT_EQ(udhaar, c.owes);
    }
}

TEST(InvoiceModel, ReadsPagesFiguresAndReturnAnswers)
{
    // Page 3 of 5 has more to come, and the next cursor is the following page number as text, "4".
    const PaginatedInvoices page = InvoicePageModel::fromJson(objectOf(
        R"({"data":[{"id":"1"},{"id":"2"}],"meta":{"page":3,"totalPages":5,"total":37}})"));
    EXPECT_EQ(page.data.size(), 2);
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.nextCursor, QStringLiteral("4"));
    EXPECT_EQ(page.total, 37);
    // On page 3 of 3 there is no cursor at all. The total is not stated either, so it falls back
    // to the one invoice on the page.
    const PaginatedInvoices last = InvoicePageModel::fromJson(
        objectOf(R"({"data":[{"id":"1"}],"meta":{"page":3,"totalPages":3}})"));
    EXPECT_FALSE(last.hasMore);
    EXPECT_FALSE(last.nextCursor.has_value());
    EXPECT_EQ(last.total, 1);

    // The refund is left out of the answer and must stay unset: a 0 would claim that nothing was
    // refunded. A negative balance is kept with its sign.
    const InvoiceReturn stated = InvoiceReturnModel::fromJson(objectOf(
        R"({"message":"Order returned","data":{"restockedItems":3,"creditAdjusted":150.5,"customerBalance":-20}})"));
    EXPECT_EQ(stated.restockedItems, 3);
    EXPECT_EQ(stated.creditAdjusted, 150.5);
    EXPECT_EQ(stated.customerBalance, -20);
    EXPECT_FALSE(stated.refundAmount.has_value());
    // Nothing stated is nothing claimed.
    EXPECT_EQ(InvoiceReturnModel::fromJson(objectOf(R"({"success":true})")), InvoiceReturn());
}

TEST(InvoiceFilters, SendOnlyWhatIsChosen)
{
    // Default filters give no value instead of an empty one, which lets the request leave the
    // parameter out.
    EXPECT_FALSE(InvoiceFilters().statusValue().has_value());
    EXPECT_FALSE(InvoiceFilters().sortValue().has_value());
    const InvoiceFilters chosen{.paymentFilter = InvoicePaymentFilter::unpaid,
                                .sortBy = InvoiceSortBy::customerNameDesc};
    EXPECT_EQ(chosen.statusValue(), QStringLiteral("UNPAID"));
    EXPECT_EQ(chosen.sortValue(), QStringLiteral("customer_name_desc"));
    EXPECT_EQ((InvoiceFilters{.paymentFilter = InvoicePaymentFilter::refunded}).statusValue(),
              QStringLiteral("REFUNDED"));
}
