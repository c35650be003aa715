// The stock sheet's rules and state holder: the quantity's checks, the stock it previews, that
// what is shown is what is sent and handed back, and the refusals that send nothing.
#include "features/products/presentation/stock/manage_stock_cubit.h"
#include "platform/testing/test_wait.h"
#include "products_presentation_doubles.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the check table. The loop turns the Latin-1 literals into QString, and an empty
// expectedKey means that the quantity passes.
struct QuantityCase
{
    StockMode::Value mode;
    double current;
    const char *text;
    const char *unit;
    const char *expectedKey;
};

TEST(StockAdjustment, ChecksTheQuantityFirstFailingFirst)
{
    // The upper limit applies to the resulting stock, not just to the typed number. Adding
    // 999999989 to 10 gives 999999999, which Set also accepts, while adding 999999990 gives
    // 1000000000 and is refused. Removing exactly what is there (10 of 10) passes. The whole-unit
    // rule holds for "PACK" and not for "KG", so the unit's letter case must not matter.
    const QuantityCase cases[] = {
        {StockMode::Set, 10, "", "pcs", "err_stock_empty"},
        {StockMode::Set, 10, "  ", "kg", "err_stock_empty"},
        {StockMode::Set, 10, ".", "kg", "err_stock_invalid"},
        {StockMode::Set, 10, "1.2.3", "kg", "err_stock_invalid"},
        {StockMode::Add, 10, "-1", "kg", "err_stock_invalid"},
        {StockMode::Add, 10, "2.5", "pcs", "err_stock_whole_units"},
        {StockMode::Set, 10, "2.5", "PACK", "err_stock_whole_units"},
        {StockMode::Add, 10, "2.5", "KG", ""},
        {StockMode::Remove, 10, "10", "pcs", ""},
        {StockMode::Remove, 10, "11", "pcs", "err_stock_insufficient"},
        {StockMode::Remove, 1.5, "1.75", "kg", "err_stock_insufficient"},
        {StockMode::Set, 10, "0", "pcs", ""},
        {StockMode::Set, 10, "1e3", "pcs", "err_stock_invalid"},
        {StockMode::Add, 10, "+5", "pcs", "err_stock_invalid"},
        {StockMode::Set, 10, "99999999999999999999", "pcs", "err_number_too_large"},
        {StockMode::Set, 10, "999999999", "pcs", ""},
        {StockMode::Add, 10, "999999990", "pcs", "err_number_too_large"},
        {StockMode::Add, 10, "999999989", "pcs", ""},
    };
    // The rows share one expectation, so the streamed mode, stock, text and unit are what identify
    // a failing row.
    for (const QuantityCase &c : cases)
        EXPECT_EQ(StockAdjustment::check(c.mode, c.current, QString::fromLatin1(c.text),
                                         QString::fromLatin1(c.unit)),
                  QString::fromLatin1(c.expectedKey))
            << int(c.mode) << " " << c.current << " \"" << c.text << "\" " << c.unit;
}

TEST(StockAdjustment, PreviewsTheResultingStockToTheGram)
{
    EXPECT_EQ(StockAdjustment::preview(StockMode::Add, 10, QStringLiteral("2.5")), 12.5);
    EXPECT_EQ(StockAdjustment::preview(StockMode::Remove, 12.5, QStringLiteral("0.125")), 12.375);
    EXPECT_EQ(StockAdjustment::preview(StockMode::Set, 10, QStringLiteral("7")), 7);
    // A preview may be negative: -3 plus 1 is shown as -2. Refusing such a stock is left to the
    // save.
    EXPECT_EQ(StockAdjustment::preview(StockMode::Add, -3, QStringLiteral("1")), -2);
    // The comparison is exact. Plain double addition of 0.1 and 0.2 gives 0.30000000000000004, so
    // this passes only if the result is rounded.
    EXPECT_EQ(StockAdjustment::preview(StockMode::Add, 0.1, QStringLiteral("0.2")), 0.3);
    // A text that is no number, or an empty one, gives no preview at all, which keeps it distinct
    // from a preview of 0.
    EXPECT_EQ(StockAdjustment::preview(StockMode::Set, 10, QStringLiteral(".")), std::nullopt);
    EXPECT_EQ(StockAdjustment::preview(StockMode::Add, 10, QString()), std::nullopt);
    EXPECT_EQ(StockAdjustment::stockText(12.5), "12.5");
    EXPECT_EQ(StockAdjustment::stockText(7.6), "7.6");
    EXPECT_EQ(StockAdjustment::stockText(8), "8");
    // The same binary remainder must not reach the text either, or the sheet would show a long row
    // of decimals.
    EXPECT_EQ(StockAdjustment::stockText(0.1 + 0.2), "0.3");
}

class ManageStockCubitTest : public ::testing::Test
{
protected:
    void SetUp() override { cubit = std::make_unique<ManageStockCubit>(repository); }
    // The cubit is closed while it and the repository still exist; the members are destroyed after
    // this.
    void TearDown() override { cubit->close(); }

    // Puts the same stock in the repository and in the product under one id, so both sides agree
    // before a test changes anything. A test may call it again to reopen the sheet with other
    // values.
    void open(double stock, const QString &unit)
    {
        repository->stocks.insert(QStringLiteral("7"), stock);
        cubit->openFor(Product{.id = QStringLiteral("7"),
                               .name = QStringLiteral("Sugar"),
                               .currentStock = stock,
                               .unit = unit});
    }

    ToastHost toasts;
    std::shared_ptr<RecordingProductsRepository> repository =
        std::make_shared<RecordingProductsRepository>();
    std::unique_ptr<ManageStockCubit> cubit;
};

TEST_F(ManageStockCubitTest, AddingAFractionOfAKiloSendsAndHandsBackTheStockShown)
{
    open(12.5, QStringLiteral("KG"));
    EXPECT_EQ(cubit->quantityText(), "12.5");
    EXPECT_EQ(cubit->unit(), "kg");
    // Switching to Add drops the prefilled 12.5. Had it stayed, the sheet would preview 25 before
    // anything was typed.
    cubit->setMode(StockMode::Add);
    EXPECT_EQ(cubit->quantityText(), "");
    EXPECT_FALSE(cubit->hasPreview());
    cubit->setQuantityText(QStringLiteral("0.25"));
    EXPECT_EQ(cubit->previewText(), "12.75");
    cubit->save();
    cubit->save(); // a second tap while the first runs
    // The save finishes asynchronously, so the result is polled for, and the checks below run once
    // it is in.
    ASSERT_TRUE(TestWait::until([&] { return cubit->status() == ActionStatus::Success; }));
    EXPECT_EQ(cubit->state().currentStock, 12.75);
    ASSERT_EQ(repository->stockUpdates.size(), 1);
    // What is sent is the resulting stock, 12.5 + 0.25 = 12.75, and not the typed change of 0.25.
    // The single entry also shows that the second save was ignored.
    EXPECT_EQ(repository->stockUpdates.first(), (std::pair<QString, double>{"7", 12.75}));
    EXPECT_EQ(cubit->status(), ActionStatus::Success);
}

TEST_F(ManageStockCubitTest, OpensWithTheExactStockAndSavingItUnchangedSendsItUnchanged)
{
    // 7.6 has no exact binary form. The number must survive being turned into text and read back,
    // or an untouched save would alter the stock slightly.
    open(7.6, QStringLiteral("kg"));
    EXPECT_EQ(cubit->quantityText(), "7.6");
    EXPECT_EQ(cubit->currentStockText(), "7.6");
    cubit->save();
    ASSERT_TRUE(TestWait::until([&] { return !repository->stockUpdates.isEmpty(); }));
    EXPECT_EQ(repository->stockUpdates.first().second, 7.6);
}

TEST_F(ManageStockCubitTest, RefusalsSendNothing)
{
    open(10, QStringLiteral("pcs"));
    // No mode is chosen first, so this runs in the mode the sheet opens with, where the text is
    // the new stock itself.
    cubit->setQuantityText(QStringLiteral("2.5"));
    cubit->save();
    EXPECT_EQ(cubit->fieldError(), "err_stock_whole_units");
    cubit->setMode(StockMode::Remove);
    cubit->setQuantityText(QStringLiteral("11"));
    cubit->save();
    EXPECT_EQ(cubit->fieldError(), "err_stock_insufficient");

    // A stock that is already negative cannot be saved below zero.
    open(-3, QStringLiteral("pcs"));
    cubit->setMode(StockMode::Add);
    cubit->setQuantityText(QStringLiteral("1"));
    EXPECT_EQ(cubit->previewText(), "-2");
    EXPECT_TRUE(cubit->previewNegative());
    cubit->save();
    // The typed 1 is a valid quantity, so the field carries no message. It is the resulting -2
    // that is refused, and that shows as a failed action with its own text.
    EXPECT_EQ(cubit->fieldError(), "");
    EXPECT_EQ(cubit->status(), ActionStatus::Failure);
    EXPECT_EQ(cubit->errorMessage(), "Invalid stock");
    // The list is read after a wait, because a request that started late would otherwise go
    // unnoticed.
    TestWait::quietWindow();
    EXPECT_TRUE(repository->stockUpdates.isEmpty());
}

TEST_F(ManageStockCubitTest, AQuantityMessageGoesOnceTheQuantityOrModeChanges)
{
    open(10, QStringLiteral("pcs"));
    cubit->setMode(StockMode::Remove);
    cubit->setQuantityText(QStringLiteral("11"));
    cubit->save();
    ASSERT_EQ(cubit->fieldError(), "err_stock_insufficient");
    // Changing the text clears the message at once, without a new save. The later setMode call
    // must do the same for the message about an empty quantity.
    cubit->setQuantityText(QStringLiteral("1"));
    EXPECT_EQ(cubit->fieldError(), "");
    cubit->setQuantityText(QString());
    cubit->save();
    ASSERT_EQ(cubit->fieldError(), "err_stock_empty");
    cubit->setMode(StockMode::Set);
    EXPECT_EQ(cubit->fieldError(), "");
    EXPECT_TRUE(repository->stockUpdates.isEmpty());
}

TEST_F(ManageStockCubitTest, AFailedSaveKeepsTheQuantityAndSaysWhy)
{
    // A failure without a text of its own must fall back to the general message expected below.
    repository->writeFailure = Failure::server(QString());
    open(4, QStringLiteral("kg"));
    cubit->setMode(StockMode::Remove);
    cubit->setQuantityText(QStringLiteral("1.5"));
    cubit->save();
    ASSERT_TRUE(TestWait::until([&] { return cubit->status() == ActionStatus::Failure; }));
    EXPECT_EQ(cubit->errorMessage(), "Failed to update stock");
    EXPECT_EQ(cubit->quantityText(), "1.5");
    // The shown stock stays at 4 and does not move to the previewed 2.5, since the write did not
    // succeed.
    EXPECT_EQ(cubit->state().currentStock, 4);

    repository->writeFailure = Failure::server(QStringLiteral("Product not found"));
    cubit->save();
    // The status is already Failure from the first attempt, so waiting on it could end too early.
    // The new message marks the second answer.
    ASSERT_TRUE(TestWait::until([&] { return cubit->errorMessage() == "Product not found"; }));
    EXPECT_EQ(cubit->status(), ActionStatus::Failure);
    // The repository records refused writes too, so two attempts leave two entries.
    EXPECT_EQ(repository->stockUpdates.size(), 2);
}

TEST_F(ManageStockCubitTest, ASheetDismissedWhileSavingAnswersNothing)
{
    // The delay keeps the request open long enough for the sheet to be dismissed before the answer
    // comes.
    repository->delayMs = 100;
    open(5, QStringLiteral("kg"));
    cubit->save();
    ASSERT_EQ(cubit->status(), ActionStatus::Loading);
    cubit->dismiss();
    // The wait is given the repository's own delay, so the late answer has had time to arrive when
    // the status is checked.
    TestWait::quietWindow(repository->delayMs);
    EXPECT_EQ(repository->stockUpdates.size(), 1); // the request itself completes
    EXPECT_NE(cubit->status(), ActionStatus::Success) << "nothing to tell";

    // Opened again, the sheet starts afresh and saves as before.
    open(5, QStringLiteral("kg"));
    // Nothing of the dismissed save may linger: a leftover Loading status could make the next save
    // look like a second tap.
    EXPECT_EQ(cubit->status(), ActionStatus::Initial);
    cubit->save();
    ASSERT_TRUE(TestWait::until([&] { return cubit->status() == ActionStatus::Success; }));
}

} // namespace
