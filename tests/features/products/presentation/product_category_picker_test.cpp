// The form's category list: loaded once, filtered by the typed text in any letter case, the
// add button only when no loaded name equals the text, and a failed load told and tried again.
#include "features/products/presentation/form/product_category_picker.h"
#include "platform/testing/test_wait.h"
#include "products_presentation_doubles.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the names through the model's roles, as a view would. It relies on the name being the role
// at Qt::UserRole + 1, so reordering the roles of the picker's rows breaks these tests.
QStringList shownNames(const ProductCategoryPicker &picker)
{
    QStringList names;
    const KeyedListModel *rows = picker.rows();
    for (int row = 0; row < rows->rowCount(); ++row)
        names << rows->data(rows->index(row), Qt::UserRole + 1).toString();
    return names;
}

TEST(ProductCategoryPicker, FiltersByTheTypedTextAndOffersToAddAMissingName)
{
    const auto repository = std::make_shared<RecordingProductsRepository>();
    repository->categories = {{.id = "1", .name = "Grains", .image = "local_cafe"},
                              {.id = "2", .name = "Spices", .image = "Watch"},
                              {.id = "3", .name = "Rice Grains", .image = "watch"}};
    ProductCategoryPicker picker(repository);
    picker.load();
    // The second call comes before the first has answered and must not start another request,
    // which the count of 1 below confirms.
    picker.load();
    // Both conditions are needed: a status other than Loading does not by itself show that the
    // three rows have arrived.
    ASSERT_TRUE(TestWait::until(
        [&] { return picker.status() != ActionStatus::Loading && picker.rows()->count() == 3; }));
    EXPECT_EQ(repository->categoryLoads, 1);

    // The text matches anywhere in a name, so "Rice Grains" is found too. The add button is still
    // offered, because no name equals "GRA" as a whole.
    picker.setQuery(QStringLiteral("GRA"));
    EXPECT_EQ(shownNames(picker), (QStringList{"Grains", "Rice Grains"}));
    EXPECT_TRUE(picker.showAddButton());
    // For the comparison the outer spaces and the letter case do not count, so this equals
    // "Grains" and adding it would make a duplicate.
    picker.setQuery(QStringLiteral(" grains "));
    EXPECT_FALSE(picker.showAddButton());
    picker.setQuery(QStringLiteral("Dairy"));
    EXPECT_TRUE(shownNames(picker).isEmpty());
    EXPECT_TRUE(picker.showAddButton());
    // A blank text filters nothing and is no name to add.
    picker.setQuery(QStringLiteral("  "));
    EXPECT_EQ(picker.rows()->count(), 3);
    EXPECT_FALSE(picker.showAddButton());

    EXPECT_EQ(ProductCategoryPicker::iconFor(QStringLiteral("watch")), "watch");
    // Icon names are matched with their exact letter case, unlike category names. Both an unknown
    // and an absent name fall back to "category".
    EXPECT_EQ(ProductCategoryPicker::iconFor(QStringLiteral("Watch")), "category");
    EXPECT_EQ(ProductCategoryPicker::iconFor(std::nullopt), "category");
}

TEST(ProductCategoryPicker, AFailedLoadSaysWhyOffersNoAddButtonAndTheNextLoadTriesAgain)
{
    const auto repository = std::make_shared<RecordingProductsRepository>();
    repository->categoriesFailure = Failure::network(QStringLiteral("offline"));
    repository->categories = {{.id = "1", .name = "Tea"}};
    ProductCategoryPicker picker(repository);
    // The text is set before loading, so the add button is judged once with the list unknown and
    // again when "Tea" has loaded.
    picker.setQuery(QStringLiteral("Tea"));
    picker.load();
    ASSERT_TRUE(TestWait::until([&] {
        return repository->categoryLoads == 1 && picker.status() != ActionStatus::Loading;
    }));
    EXPECT_EQ(picker.rows()->count(), 0);
    EXPECT_EQ(picker.errorMessage(), QStringLiteral("offline"));
    EXPECT_FALSE(picker.showAddButton()) << "an unknown list must not invite a duplicate";

    // With the failure cleared, the same picker must send a second request; a failed load may not
    // count as loaded.
    repository->categoriesFailure.reset();
    picker.load();
    ASSERT_TRUE(TestWait::until([&] { return picker.rows()->count() == 1; }));
    EXPECT_EQ(repository->categoryLoads, 2);
    EXPECT_EQ(picker.errorMessage(), QString());
    EXPECT_FALSE(picker.showAddButton());
}

TEST(ProductCategoryPicker, APickerClosedWhileItLoadsIsLeftAlone)
{
    const auto repository = std::make_shared<RecordingProductsRepository>();
    repository->categories = {{.id = "1", .name = "Tea"}};
    repository->delayMs = 100;
    auto picker = std::make_unique<ProductCategoryPicker>(repository);
    picker->load();
    ASSERT_EQ(picker->status(), ActionStatus::Loading);
    // Destroys the picker while its request is still pending.
    picker.reset();
    // The repository does answer, after the picker is gone. Letting queued work run afterwards
    // gives a continuation that still used the picker the chance to show itself.
    ASSERT_TRUE(TestWait::until([&] { return repository->answers == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());
}

} // namespace
