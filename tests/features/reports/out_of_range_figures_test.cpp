// Selling-list answers whose figures lie beyond what the card's whole numbers hold, read as the
// service sent them: each is held at the type's nearest end, never wrapped. The sanitized build
// runs these too (QUILLO_SANITIZE=1), where a wrapped conversion aborts.
#include "features/reports/data/models/selling_list_model.h"
#include "features/reports/presentation/widgets/selling_list_card_row.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(OutOfRangeSellingListFigures, QuantitiesAndRevenueStopAtThe64BitEnds)
{
    const struct
    {
        const char *input;
        const char *row;
        const char *quantityText;
        const char *revenueText;
    } cases[] = {
        {"a quantity sold of 1e19",
         R"({"productId":"1","name":"Rice","unit":"pcs","quantitySold":1e19,"revenue":10,"orderCount":1,"currentStock":5})",
         "9223372036854775807 pcs", "₹10"},
        {"a revenue of -1e19",
         R"({"productId":"1","name":"Rice","unit":"pcs","quantitySold":1,"revenue":-1e19,"orderCount":1,"currentStock":5})",
         "1 pcs", "₹-9223372036854775808"},
        {"a quantity sold of -1e19",
         R"({"productId":"1","name":"Rice","unit":"pcs","quantitySold":-1e19,"revenue":0,"orderCount":1,"currentStock":5})",
         "-9223372036854775808 pcs", "₹0"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        const QByteArray answer = QByteArray(R"({"success":true,"data":[)") + testCase.row +
                                  R"(],"meta":{"total":1,"page":1,"totalPages":1}})";
        const SellingListPage page =
            SellingListModel::pageFromJson(QJsonDocument::fromJson(answer).object(), 1);
        ASSERT_EQ(page.items.size(), 1);
        const SellingListCardRow card = SellingListCardRow::of(page.items.first(), 1);
        EXPECT_EQ(card.quantityText, QString::fromUtf8(testCase.quantityText));
        EXPECT_EQ(card.revenueText, QString::fromUtf8(testCase.revenueText));
    }
}
