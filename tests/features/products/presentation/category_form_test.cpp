// The category sheet's form: each opening is its own, so a save that ends after the sheet was
// opened again neither closes the new opening nor tells the old outcome in it.
#include "features/products/presentation/categories/category_form.h"
#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/state/form_model.h"
#include "platform/testing/test_wait.h"
#include "products_presentation_doubles.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CategoryForm, ASaveEndingAfterTheSheetWasOpenedAgainLeavesTheNewOpeningAlone)
{
    const auto repository = std::make_shared<RecordingProductsRepository>();
    repository->delayMs = 200;
    CategoryManagementCubit cubit(repository);
    CategoryForm form;
    form.setCubit(&cubit);

    form.startNew();
    form.nameField()->edit(QStringLiteral("Frozen Foods"));
    form.save();
    ASSERT_EQ(form.status(), ActionStatus::Loading);
    // The sheet was closed while the save ran and is opened on another category.
    form.startEdit(QStringLiteral("7"), QStringLiteral("Spices"), QString(), false);
    EXPECT_EQ(form.status(), ActionStatus::Initial);
    // The form hears the end of the save as the state holder applies it; the new opening
    // stays as it is, so its sheet neither closes nor tells the old outcome.
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(form.status(), ActionStatus::Initial);
    EXPECT_TRUE(form.editing());
    EXPECT_EQ(form.nameField()->text(), QStringLiteral("Spices"));

    // A save of the opening on show ends as usual.
    form.startNew();
    form.nameField()->edit(QStringLiteral("Dairy"));
    form.save();
    ASSERT_TRUE(TestWait::until([&] { return form.status() == ActionStatus::Success; }));
    EXPECT_EQ(cubit.categoryCount(), 2);
    EXPECT_TRUE(form.errorMessage().isEmpty());
}

} // namespace
