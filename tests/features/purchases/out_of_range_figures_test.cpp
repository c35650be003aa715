// Purchase order and product answers whose figures lie beyond what a line's whole-number texts
// hold, read as the service sent them: each is held at the type's nearest end, never wrapped. The
// sanitized build runs these too (QUILLO_SANITIZE=1), where a wrapped conversion aborts.
#include "features/products/domain/entities/product.h"
#include "features/purchases/presentation/cubits/purchase_line_draft.h"
#include "features/purchases/presentation/widgets/order_line_row.h"
#include "purchases_test_support.h"


namespace {
using OutOfRangePurchaseFigures = PurchasesTest;
} // namespace

TEST_F(OutOfRangePurchaseFigures, AnOrderLinesGstRateStopsAtThe64BitEnd)
{
    const int detailText = 4; // OrderLineRow's "quantity × cost · GST rate%"
    const struct
    {
        const char *gstRate;
        const char *gstText;
    } lines[] = {
        {"1e19", " · GST 9223372036854775807%"},
        {"1e308", " · GST 9223372036854775807%"},
        {"12.5", " · GST 12%"},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.gstRate);
        server().injectFault(
            QStringLiteral("/purchase-orders/7"),
            Fault{
                .malformedBody =
                    QByteArray(
                        R"({"success":true,"data":{"id":7,"poNumber":"PO-7","status":"ORDERED","items":[{"id":1,"productId":2,"quantity":10,"unitCost":95,"totalCost":950,"gstRate":)") +
                    line.gstRate + R"(,"product":{"name":"Rice","unit":"pcs"}}]}})"});
        const auto order = settled(repository->getPurchaseOrderDetails(QStringLiteral("7")));
        ASSERT_TRUE(order.isRight()) << order.leftValue().message.toStdString();
        ASSERT_EQ(order.rightValue().items.size(), 1);
        const QString detail =
            OrderLineRow::of(order.rightValue().items.first()).roleValue(detailText).toString();
        EXPECT_TRUE(detail.endsWith(QString::fromUtf8(line.gstText))) << detail.toStdString();
    }
}

TEST(OutOfRangePurchaseLineFigures, AChosenProductsGstRateStopsAtThe64BitEnd)
{
    // The service's answers hold no such rate (the product reader refuses one beyond 100); a
    // product made another way may.
    const struct
    {
        double gstRate;
        const char *label;
    } products[] = {
        {1e19, "GST (9223372036854775807%)"},
        {18, "GST (18%)"},
    };
    for (const auto &product : products) {
        SCOPED_TRACE(product.label);
        PurchaseLineDraft draft;
        draft.chooseProduct(Product{
            .id = "2", .name = "Rice", .unit = "pcs", .gstRate = product.gstRate});
        EXPECT_EQ(draft.taxLabel(), QString::fromLatin1(product.label));
    }
}
