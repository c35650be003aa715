// The product form and the stock sheet driven by clicks against the in-process stand-in: a new
// product with two images, an edit that keeps the stored unit, GST rate and stock, the stock
// moved up and down by a fraction of a kilogram, and every field's message.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker_service.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/products_presentation_doubles.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The id is taken by value so that it lives in the coroutine while the request is pending. On a
// failure the result is left untouched, so a caller that passes an empty optional sees it still
// empty. The optional must outlive the task, which openEdit ensures by blocking until the task is
// done.
QCoro::Task<void> productFormDetails(QString id, std::optional<Product> *result)
{
    const Either<Failure, Product> answer =
        co_await sl<ProductsRepository>()->getProductDetails(id);
    if (answer.isRight())
        *result = answer.rightValue();
}

// Runs the whole app in a scene against the server held by env. SetUp only registers services and
// the language, and each test then calls start with its window size, followed by openForm or
// openEdit. The helpers work on the visible items by object name, while the checks of saved data
// read the server's store directly.
class AddProductFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pictures.isValid());
        auto &registry = ServiceRegistry::instance();
        // The service wraps the fixture's own picker, so a test can set the files to be chosen
        // long after the registration.
        registry.registerSingleton<ImagePickerService>(
            [picker = picker] { return std::make_shared<ImagePickerService>(picker); });
        registry.registerSingleton<ImageCompressionService>(
            [] { return std::make_shared<ImageCompressionService>(); });
        language = std::make_unique<LanguageCubit>();
        AppLanguage::instance().follow(language.get());
    }

    // The warnings are read while the scene still exists, and the scene is null if a test ended
    // before start built it. The scene goes before the language it displays, and AppLanguage lets
    // go of the cubit before the cubit is destroyed.
    void TearDown() override
    {
        if (scene) {
            EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
        }
        scene.reset();
        AppLanguage::instance().follow(nullptr);
        language.reset();
    }

    // Builds the app first and signs in afterwards, so the running app has to react to the
    // sign-in. The size matters to the tests: those at 1280 by 720 save with
    // addProductSaveCardButton or addProductSubmit, those at 400 by 800 with productSaveBarButton.
    void start(int width, int height)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.signInDemoOwner());
    }

    DemoStore &store() { return env.server().store(); }
    // Returns a copy of the record as it is now, so a test has to call it again after each save.
    // The id must be one the store holds.
    QJsonObject stored(const QString &id) { return *store().get(QStringLiteral("products"), id); }

    // An empty variant opens the form for a new product, and one holding a Product opens it for
    // editing. It returns once the name input is shown and the app has settled, so typing does not
    // race with the form's loading.
    void openForm(const QVariant &product = {})
    {
        env.router().push(QStringLiteral("/add-product"), product);
        ASSERT_TRUE(scene->waitShown(QStringLiteral("productInput_name")));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Reads the product through the repository on each call, so a form opened a second time starts
    // from the values saved before. The title check shows that the form took the product and is
    // not in its adding mode.
    void openEdit(const QString &id)
    {
        std::optional<Product> product;
        QCoro::waitFor(productFormDetails(id, &product));
        ASSERT_TRUE(product);
        openForm(QVariant::fromValue(*product));
        ASSERT_EQ(scene->text(QStringLiteral("addProductTitle")), "Edit Product");
    }

    // Brings an item of the form into the scrolled view.
    void reveal(const QString &objectName) const
    {
        ASSERT_TRUE(scene->waitShown(objectName)) << objectName.toStdString();
        const QString form = QStringLiteral("addProductScroll");
        const QQuickItem *scroll = scene->shown(form);
        // Only items inside the form's scroll view can be scrolled to. Anything else, or a page
        // without the form, is left where it is.
        if (scroll && scroll->isAncestorOf(scene->shown(objectName)))
            scene->scrollTo(form, objectName);
    }

    // The item shows whole in the form's scrolled view.
    bool inView(const QString &objectName) const
    {
        const QQuickItem *scroll = scene->shown(QStringLiteral("addProductScroll"));
        const QQuickItem *item = scene->shown(objectName);
        if (!scroll || !item)
            return false;
        // Mapping to the scroll view already takes the scrolled distance into account. In a view
        // 600 high, an item 80 high at 500 ends at 580 and counts as in view, but at 540 it ends
        // at 620 and does not.
        const qreal top = item->mapToItem(scroll, QPointF(0, 0)).y();
        return top >= 0 && top + item->height() <= scroll->height();
    }

    // A refused save brings its first field with a message into view.
    bool waitInView(const QString &objectName) const
    {
        // Polled because the form may still be scrolling when the message has already appeared.
        return TestWait::until([&] { return inView(objectName); });
    }

    // An earlier toast is dismissed before the click, so a toast awaited afterwards belongs to
    // this click. The editing test relies on this, as both of its saves expect the same text. The
    // item is looked up again after the scroll, just before it is clicked.
    void click(const QString &objectName) const
    {
        reveal(objectName);
        KitScene::dismissToast();
        scene->click(scene->shown(objectName));
    }

    // Replaces the field's text with real key presses, so the form sees the same input as from a
    // user. An empty value just clears the field.
    void typeInto(const QString &objectName, const QString &value) const
    {
        click(objectName);
        QTest::keyClick(scene->window(), Qt::Key_End);
        // The length is taken once, before the first deletion, so "42.75" gets five backspaces
        // from the end.
        for (qsizetype left = scene->text(objectName).size(); left > 0; --left)
            QTest::keyClick(scene->window(), Qt::Key_Backspace);
        // Keys are sent as Latin-1 characters, so the value must not hold others, such as Hindi
        // text.
        for (const QChar character : value)
            QTest::keyClick(scene->window(), character.toLatin1());
    }

    // Both the location and the page are checked, since the route can change while the form is
    // still visible. The wait for the app to settle runs only if that succeeded.
    bool waitBackOnDashboard() const
    {
        return TestWait::until([&] {
                   return env.router().currentLocation().startsWith(u"/dashboard") &&
                          !scene->shown(QStringLiteral("addProductPage"));
               }) &&
               env.waitUntilSettled(*scene);
    }

    // Writes a real PNG file, because the form refuses a file whose content is no image. The file
    // goes away with the temporary folder.
    QString picture(const QString &name, QColor colour)
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Opens the stock sheet of the edited product, moves its stock and waits for the answer.
    void adjustStock(const QString &modeKey, const QString &quantity, const QString &preview)
    {
        click(QStringLiteral("productManageStock"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("manageStockQuantity")));
        // The key is the end of the button's object name, so "stock_add" clicks
        // manageStockMode_stock_add.
        click(QStringLiteral("manageStockMode_") + modeKey);
        typeInto(QStringLiteral("manageStockQuantity"), quantity);
        // Read before the update is sent, so the new stock here is worked out ahead of the
        // server's answer.
        EXPECT_EQ(scene->text(QStringLiteral("manageStockPreview")),
                  "Stock after update: " + preview);
        click(QStringLiteral("manageStockUpdate"));
        ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Stock updated successfully")))
            << AuthUiEnvironment::currentToast().toStdString();
        // The sheet has to be gone before the next step, or a click meant for the form could land
        // on it.
        ASSERT_TRUE(
            TestWait::until([&] { return !scene->shown(QStringLiteral("manageStockQuantity")); }));
    }

    // Declared first, so it is destroyed last, after the scene and the services' test doubles.
    AuthUiEnvironment env;
    QTemporaryDir pictures;
    // Its choice is what the next pick returns, and its limits list keeps the limit of each
    // request.
    std::shared_ptr<ScriptedImagePicker> picker = std::make_shared<ScriptedImagePicker>();
    std::unique_ptr<LanguageCubit> language;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(AddProductFlowsTest, CreatesAProductWithTwoImages)
{
    start(1280, 720);
    openForm();
    EXPECT_EQ(scene->text(QStringLiteral("addProductTitle")), "Add Product");
    // The store already holds products, so the test compares with this count rather than with a
    // fixed number.
    const qsizetype productsBefore = store().list(QStringLiteral("products")).size();

    typeInto(QStringLiteral("productInput_name"), QStringLiteral("Jaggery Cubes"));
    // A part of the name is enough to offer the category. Picking option 5 fills in the full name,
    // and the id 5 is what gets stored.
    typeInto(QStringLiteral("productCategoryInput"), QStringLiteral("spic"));
    click(QStringLiteral("productCategoryOption_5"));
    EXPECT_EQ(scene->text(QStringLiteral("productCategoryInput")), "Spices & Masala");
    typeInto(QStringLiteral("productInput_price"), QStringLiteral("64.5"));
    click(QStringLiteral("productUnitBox"));
    click(QStringLiteral("productUnitOption_kg"));
    EXPECT_EQ(scene->text(QStringLiteral("productUnitText")), "kg");
    typeInto(QStringLiteral("productInput_sku"), QStringLiteral("jag-500"));
    click(QStringLiteral("productGenerateBarcode"));
    // The barcode differs from what a test could know beforehand, so only its length and first
    // digit are checked, and the text is kept to compare with the stored product.
    const QString barcode = scene->text(QStringLiteral("productInput_barcode"));
    EXPECT_EQ(barcode.size(), 12);
    EXPECT_TRUE(barcode.startsWith(u'2'));
    // Scanning is not available here: a message, and the barcode stays.
    click(QStringLiteral("productScanBarcode"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("addProductScanMessage")));
    EXPECT_EQ(scene->text(QStringLiteral("productInput_barcode")), barcode);
    // The stock input sits in a section that has to be opened first.
    click(QStringLiteral("productSectionHeader_pricing"));
    // The fraction is accepted because kg was chosen above. With a unit counted in pieces the form
    // refuses it.
    typeInto(QStringLiteral("productInput_stock"), QStringLiteral("12.5"));

    // Set before the tile is clicked, since the click asks the picker at once.
    picker->choice = QStringList{picture(QStringLiteral("front.png"), Qt::darkYellow),
                                 picture(QStringLiteral("back.png"), Qt::darkRed)};
    click(QStringLiteral("productAddImageTile"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("productImageTile_1")));
    // One request was made, with a limit of 3. Two images came back, so the tile for adding
    // another is still there.
    EXPECT_EQ(picker->limits, QList<int>{3});
    EXPECT_TRUE(scene->shown(QStringLiteral("productAddImageTile")));

    click(QStringLiteral("addProductSaveCardButton"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Product added successfully")))
        << AuthUiEnvironment::currentToast().toStdString();
    ASSERT_TRUE(waitBackOnDashboard());

    const QJsonArray products = store().list(QStringLiteral("products"));
    ASSERT_EQ(products.size(), productsBefore + 1);
    // A new product is appended, so it is the last one in the list.
    const QJsonObject created = products.last().toObject();
    EXPECT_EQ(created.value(u"name").toString(), "Jaggery Cubes");
    // The SKU was typed as jag-500 and the unit picked as kg. Both are stored in capitals.
    EXPECT_EQ(created.value(u"sku").toString(), "JAG-500");
    EXPECT_EQ(created.value(u"unit").toString(), "KG");
    EXPECT_EQ(created.value(u"basePrice").toDouble(), 64.5);
    EXPECT_EQ(created.value(u"currentStock").toDouble(), 12.5);
    // Going through a variant lets the comparison hold whether the id is stored as a number or as
    // text.
    EXPECT_EQ(created.value(u"categoryId").toVariant().toString(), "5");
    EXPECT_EQ(created.value(u"barcode").toString(), barcode);
    const QJsonArray images = created.value(u"images").toArray();
    ASSERT_EQ(images.size(), 2);
    // The stored paths are the server's and not those of the temporary folder, which shows that
    // the pictures were uploaded.
    for (const QJsonValue &image : images)
        EXPECT_TRUE(image.toString().startsWith(u"/uploads/")) << image.toString().toStdString();
}

TEST_F(AddProductFlowsTest, EditingKeepsTheStoredUnitGstRateAndStockUnlessChanged)
{
    // The rate is put into the store before the app starts, so the form loads it with the product.
    // The test never enters a rate, so finding 12 after the saves means that it was carried
    // through.
    ASSERT_TRUE(store().update(QStringLiteral("products"), QStringLiteral("7"),
                               {{QStringLiteral("gstRate"), 12}}));
    start(1280, 720);
    openEdit(QStringLiteral("7"));
    // Nothing is said to be saved before it was.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addProductSaveCardNote")));
    EXPECT_EQ(scene->text(QStringLiteral("addProductSaveCardNote")),
              "Change what needs changing, then save.");
    EXPECT_EQ(scene->text(QStringLiteral("productUnitText")), "kg");
    EXPECT_EQ(scene->text(QStringLiteral("productInput_stock")), "42.75");
    EXPECT_EQ(scene->text(QStringLiteral("productCategoryInput")), "Dal & Pulses");

    // A sale lowers the stock while the form is open; the form does not overwrite it.
    ASSERT_TRUE(store().update(QStringLiteral("products"), QStringLiteral("7"),
                               {{QStringLiteral("currentStock"), 40.5}}));
    // Only the name is edited, so whatever else changes in the store would be the form's doing.
    typeInto(QStringLiteral("productInput_name"), QStringLiteral("Toor Dal Premium"));
    click(QStringLiteral("addProductSubmit"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Product updated successfully")))
        << AuthUiEnvironment::currentToast().toStdString();
    ASSERT_TRUE(waitBackOnDashboard());
    QJsonObject after = stored(QStringLiteral("7"));
    EXPECT_EQ(after.value(u"name").toString(), "Toor Dal Premium");
    EXPECT_EQ(after.value(u"unit").toString(), "KG");
    EXPECT_EQ(after.value(u"gstRate").toDouble(), 12);
    // The form was showing 42.75 when it was saved. Finding 40.5 means that the untouched stock
    // did not replace the newer one.
    EXPECT_EQ(after.value(u"currentStock").toDouble(), 40.5);

    // A stock the user typed is sent.
    openEdit(QStringLiteral("7"));
    typeInto(QStringLiteral("productInput_stock"), QStringLiteral("39.25"));
    click(QStringLiteral("addProductSubmit"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Product updated successfully")));
    ASSERT_TRUE(waitBackOnDashboard());
    // The earlier copy still holds the first save's values, so the product is read again.
    after = stored(QStringLiteral("7"));
    EXPECT_EQ(after.value(u"currentStock").toDouble(), 39.25);
    EXPECT_EQ(after.value(u"gstRate").toDouble(), 12);
    EXPECT_EQ(after.value(u"unit").toString(), "KG");
}

TEST_F(AddProductFlowsTest, AdjustsTheStockUpAndDownByAFractionOfAKilogram)
{
    start(400, 800);
    openEdit(QStringLiteral("9")); // Chana Dal, 3.5 kg
    // 3.5 plus 0.75 is 4.25. The quantities here are exact in binary, so the stored doubles can be
    // compared for equality.
    adjustStock(QStringLiteral("stock_add"), QStringLiteral("0.75"), QStringLiteral("4.25 kg"));
    EXPECT_EQ(stored(QStringLiteral("9")).value(u"currentStock").toDouble(), 4.25);
    // The form behind the sheet takes over the new stock, and the next adjustment starts from it:
    // 4.25 less 1.125 is 3.125.
    EXPECT_EQ(scene->text(QStringLiteral("productInput_stock")), "4.25");

    adjustStock(QStringLiteral("stock_remove"), QStringLiteral("1.125"),
                QStringLiteral("3.125 kg"));
    EXPECT_EQ(stored(QStringLiteral("9")).value(u"currentStock").toDouble(), 3.125);
    EXPECT_EQ(scene->text(QStringLiteral("productInput_stock")), "3.125");

    // Saving the form afterwards keeps the sheet's stock.
    click(QStringLiteral("productSaveBarButton"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Product updated successfully")));
    ASSERT_TRUE(waitBackOnDashboard());
    // The form was opened with 3.5, so this would fail if saving sent the stock it first loaded.
    EXPECT_EQ(stored(QStringLiteral("9")).value(u"currentStock").toDouble(), 3.125);
}

TEST_F(AddProductFlowsTest, ShowsEachFieldsMessage)
{
    start(400, 800);
    openForm();
    const qsizetype productsBefore = store().list(QStringLiteral("products")).size();
    // Saving the empty form reports the required fields together, not one at a time, and brings
    // the name into view.
    click(QStringLiteral("productSaveBarButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("productFieldError_name")));
    ASSERT_TRUE(waitInView(QStringLiteral("productField_name")));
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_name")), "Please enter product name");
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_categoryId")),
              "Please select category");
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_price")), "Enter price");
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_sku")), "Please enter SKU code");

    typeInto(QStringLiteral("productInput_price"), QStringLiteral("-4"));
    click(QStringLiteral("productSectionHeader_pricing"));
    // No unit was chosen in this form, and the one it starts with is counted in whole numbers, so
    // 2.5 is refused.
    typeInto(QStringLiteral("productInput_stock"), QStringLiteral("2.5"));
    typeInto(QStringLiteral("productInput_threshold"), QStringLiteral("few"));
    click(QStringLiteral("productSaveBarButton"));
    // The price already shows a message from the first save, so the test waits for the text to
    // change and not for the item to appear.
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->text(QStringLiteral("productFieldError_price")) == "Invalid price"; }));
    ASSERT_TRUE(waitInView(QStringLiteral("productField_price")));
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_stock")),
              "This unit is counted in whole numbers: enter the stock without a fraction");
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_threshold")), "Invalid threshold");
    // Text that is no number gets a message of its own, different from the one for a fraction.
    typeInto(QStringLiteral("productInput_stock"), QStringLiteral("ten"));
    click(QStringLiteral("productSaveBarButton"));
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->text(QStringLiteral("productFieldError_stock")) == "Invalid stock"; }));
    ASSERT_TRUE(waitInView(QStringLiteral("productField_price")));

    // A picked file that is no image is refused by name; the typed values stay.
    const QString notes = pictures.filePath(QStringLiteral("notes.jpg"));
    {
        // The block closes the file before it is picked, so its content is on disk. The name ends
        // in .jpg, so only the content can give it away.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    picker->choice = QStringList{notes};
    click(QStringLiteral("productAddImageTile"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("“notes.jpg” is not an image. Choose a JPEG, PNG, WebP or GIF file.")))
        << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_FALSE(scene->shown(QStringLiteral("productImageTile_0")));
    // The refused file cost none of the typed input, and the refused saves added no product.
    EXPECT_EQ(scene->text(QStringLiteral("productInput_price")), "-4");
    EXPECT_EQ(store().list(QStringLiteral("products")).size(), productsBefore);
}

TEST_F(AddProductFlowsTest, TheStockSheetShowsEachQuantityMessage)
{
    start(400, 800);
    openEdit(QStringLiteral("2")); // Basmati Rice 1 kg, 40 pieces
    click(QStringLiteral("productManageStock"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("manageStockQuantity")));
    EXPECT_EQ(scene->text(QStringLiteral("manageStockCurrent")), "40 pcs");
    // Each row is refused for a different reason: nothing typed, a lone point that is no number, a
    // fraction of a piece, and 41 taken from a stock of 40.
    const struct
    {
        const char *mode;
        const char *quantity;
        const char *message;
    } cases[] = {
        {"stock_set", "", "Enter stock"},
        {"stock_set", ".", "Invalid stock"},
        {"stock_add", "2.5",
         "This unit is counted in whole numbers: enter the stock without a fraction"},
        {"stock_remove", "41", "Cannot remove more than current stock"},
    };
    // A refused update leaves the sheet open, so all rows run in the same one. Each row picks its
    // mode and replaces the quantity left by the row before.
    for (const auto &c : cases) {
        click(QStringLiteral("manageStockMode_") + QString::fromLatin1(c.mode));
        typeInto(QStringLiteral("manageStockQuantity"), QString::fromLatin1(c.quantity));
        click(QStringLiteral("manageStockUpdate"));
        EXPECT_TRUE(TestWait::until([&] {
            return scene->text(QStringLiteral("manageStockError")) == QString::fromUtf8(c.message);
        })) << c.mode
            << " " << c.quantity << ": "
            << scene->text(QStringLiteral("manageStockError")).toStdString();
    }
    // None of the refused updates reached the store, which still has the 40 pieces it began with.
    EXPECT_EQ(stored(QStringLiteral("2")).value(u"currentStock").toDouble(), 40);
    // The form below the sheet took none of the taps.
    EXPECT_TRUE(scene->shown(QStringLiteral("addProductPage")));
}

TEST_F(AddProductFlowsTest, ARefusedSaveBringsTheFirstFieldWithAMessageIntoView)
{
    start(400, 800);
    openForm();
    QQuickItem *scroll = scene->shown(QStringLiteral("addProductScroll"));
    ASSERT_NE(scroll, nullptr);
    // Sets the position directly, to the top or to the furthest point. Content 1500 high in a view
    // of 700 ends at 800, and content shorter than the view stays at 0.
    const auto scrollTo = [&](bool end) {
        const qreal most =
            std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height());
        scroll->setProperty("contentY", end ? most : 0.0);
    };

    // The name is missing while the form shows its end.
    scrollTo(true);
    // Makes sure that the name is really out of view, as otherwise the check after the save would
    // pass without any scrolling.
    ASSERT_FALSE(inView(QStringLiteral("productField_name")));
    click(QStringLiteral("productSaveBarButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("productFieldError_name")));
    EXPECT_TRUE(waitInView(QStringLiteral("productField_name")));

    // A fraction of pieces in the closed stock section, with the form at its top.
    typeInto(QStringLiteral("productInput_name"), QStringLiteral("Jaggery Cubes"));
    // The other required fields get valid values, which leaves the stock as the first field with a
    // message.
    typeInto(QStringLiteral("productCategoryInput"), QStringLiteral("spic"));
    click(QStringLiteral("productCategoryOption_5"));
    typeInto(QStringLiteral("productInput_price"), QStringLiteral("64.5"));
    typeInto(QStringLiteral("productInput_sku"), QStringLiteral("jag-500"));
    click(QStringLiteral("productSectionHeader_pricing"));
    typeInto(QStringLiteral("productInput_stock"), QStringLiteral("2.5"));
    // A second click on the header closes the section again, with the refused 2.5 still in it.
    click(QStringLiteral("productSectionHeader_pricing"));
    // The input has to be hidden before the save, so that showing its message means opening the
    // section again.
    ASSERT_TRUE(
        TestWait::until([&] { return !scene->shown(QStringLiteral("productInput_stock")); }));
    scrollTo(false);
    click(QStringLiteral("productSaveBarButton"));
    // The message can only be shown if the refused save opened the section. After that the form
    // still has to scroll down to the field from its top.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("productFieldError_stock")));
    EXPECT_EQ(scene->text(QStringLiteral("productFieldError_stock")),
              "This unit is counted in whole numbers: enter the stock without a fraction");
    EXPECT_TRUE(waitInView(QStringLiteral("productField_stock")));
}
