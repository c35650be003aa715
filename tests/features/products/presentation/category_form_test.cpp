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
    ToastHost toasts;
    const auto repository = std::make_shared<RecordingProductsRepository>();
    repository->delayMs = 200;
    CategoryManagementCubit cubit(repository);
    CategoryForm form;
    form.setCubit(&cubit);
    QSignalSpy saved(&form, &CategoryForm::saved);

    form.startNew();
    form.nameField()->edit(QStringLiteral("Frozen Foods"));
    form.save();
    ASSERT_TRUE(form.saving());
    // The sheet was closed while the save ran and is opened on another category.
    form.startEdit(QStringLiteral("7"), QStringLiteral("Spices"), QString(), false);
    EXPECT_FALSE(form.saving());
    // The form hears the end of the save as the state holder applies it.
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 1; }));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(ToastHost::message(), QString());
    EXPECT_FALSE(form.saving());
    EXPECT_TRUE(form.editing());
    EXPECT_EQ(form.nameField()->text(), QStringLiteral("Spices"));

    // A save of the opening on show ends as usual.
    form.startNew();
    form.nameField()->edit(QStringLiteral("Dairy"));
    form.save();
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 2; }));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(form.saving());
    EXPECT_EQ(ToastHost::message(), QStringLiteral("Category added successfully"));
}

} // namespace
