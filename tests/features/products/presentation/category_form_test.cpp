// The category sheet's form: each opening is its own, so a save that ends after the sheet was
// opened again neither closes the new opening nor tells the old outcome in it; a form whose
// screen went while the picker was open or its save ran is left alone.
#include "core/di/service_registry.h"
#include "core/services/image_picker_service.h"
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

TEST(CategoryForm, AFormClosedWhileThePickerIsOpenOrItsSaveRunsIsLeftAlone)
{
    const auto chooser = std::make_shared<ScriptedImagePicker>();
    chooser->choice = QStringList{QStringLiteral("/tmp/frozen.png")};
    chooser->delayMs = 100;
    ServiceRegistry::instance().registerSingleton<ImagePickerService>(
        [chooser] { return std::make_shared<ImagePickerService>(chooser); });
    const auto repository = std::make_shared<RecordingProductsRepository>();
    CategoryManagementCubit cubit(repository);
    ASSERT_TRUE(TestWait::until([&] { return cubit.loading() == ListLoad::None; }));

    // The screen goes while the picker is open: its answer reaches no form.
    auto form = std::make_unique<CategoryForm>();
    form->setCubit(&cubit);
    form->startNew();
    form->pickPicture();
    form.reset();
    ASSERT_TRUE(TestWait::until([&] { return chooser->answered == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());

    // The screen goes while the save runs: the categories' holder still applies it.
    repository->delayMs = 100;
    form = std::make_unique<CategoryForm>();
    form->setCubit(&cubit);
    form->startNew();
    form->nameField()->edit(QStringLiteral("Frozen Foods"));
    form->save();
    ASSERT_EQ(form->status(), ActionStatus::Loading);
    form.reset();
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(repository->addedCategories.size(), 1);
    ServiceRegistry::instance().resetForTesting();
}

} // namespace
