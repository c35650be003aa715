// The product form's state: the field checks, the values an opened product shows, what a save
// sends (and that a second save while one runs sends nothing), picked files that are no usable
// image, and the stock handed back by the stock sheet.
#include "core/localization/app_localizations.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker_service.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/products/presentation/form/add_product_cubit.h"
#include "features/products/presentation/form/product_form.h"
#include "platform/state/form_model.h"
#include "platform/testing/test_wait.h"
#include "products_presentation_doubles.h"

#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the check table: a single field is changed and checked in the given unit, with the
// other fields valid.
struct FieldCase
{
    const char *field;
    const char *text;
    const char *unit;
    const char *expectedKey; // "" when the field passes
};

// The smallest set of values that passes the check. Stock, threshold and barcode keep their
// defaults, so a row of the table below can fail through the one field it sets.
ProductFormValues filledValues()
{
    return {.name = QStringLiteral("Basmati Rice"),
            .categoryId = QStringLiteral("3"),
            .categoryName = QStringLiteral("Grains"),
            .price = QStringLiteral("120"),
            .sku = QStringLiteral("rice-1")};
}

TEST(ProductFormValues, ChecksEachFieldWithItsMessage)
{
    // A few boundaries are easy to miss. The highest price is inclusive: 10000000 passes and
    // 10000000.01 does not. Zero has its own message, apart from malformed prices. Price must be
    // filled, while stock and threshold may be empty. Spaces around a barcode pass, spaces inside
    // it do not. Exponents and thousands separators are refused, although other number parsers
    // might take them.
    const FieldCase cases[] = {
        {"name", "   ", "pcs", "err_product_name"},
        {"sku", " ", "pcs", "err_sku"},
        {"price", "", "pcs", "err_price_empty"},
        {"price", "abc", "pcs", "err_price_invalid"},
        {"price", "-1", "pcs", "err_price_invalid"},
        {"price", "0", "pcs", "err_price_zero"},
        {"price", "0.00", "pcs", "err_price_zero"},
        {"price", "1e3", "pcs", "err_price_invalid"},
        {"price", "1,000", "pcs", "err_price_invalid"},
        {"price", "10000000.01", "pcs", "err_price_too_large"},
        {"price", "10000000", "pcs", ""},
        {"price", "45.50", "pcs", ""},
        {"barcode", "8901 2345", "pcs", "err_barcode_spaces"},
        {"barcode", " 89012345 ", "pcs", ""},
        {"stock", "", "pcs", ""},
        {"stock", "ten", "pcs", "err_stock_invalid"},
        {"stock", "-2", "kg", "err_stock_invalid"},
        {"stock", "2.5", "pcs", "err_stock_whole_units"},
        {"stock", "2.5", "box", "err_stock_whole_units"},
        {"stock", "2.5", "kg", ""},
        {"stock", "12", "pcs", ""},
        {"stock", "1e3", "pcs", "err_stock_invalid"},
        {"stock", "99999999999999999999", "pcs", "err_number_too_large"},
        {"threshold", "", "pcs", ""},
        {"threshold", "x", "pcs", "err_threshold_invalid"},
        {"threshold", "-1", "pcs", "err_threshold_invalid"},
        {"threshold", "1000000000", "pcs", "err_number_too_large"},
    };
    for (const FieldCase &c : cases) {
        // A fresh copy for each row keeps the text of one row from causing errors in the next.
        ProductFormValues values = filledValues();
        values.unit = QString::fromLatin1(c.unit);
        // A text that was not taken would leave valid values behind, and the row would then say
        // nothing about its field.
        ASSERT_TRUE(values.setText(QString::fromLatin1(c.field), QString::fromLatin1(c.text)));
        const QVariantMap errors = values.check();
        // A field without an error is missing from the map. Its value then reads as an empty
        // string, which matches the "" of a passing row.
        EXPECT_EQ(errors.value(QString::fromLatin1(c.field)).toString(),
                  QString::fromLatin1(c.expectedKey))
            << c.field << " = \"" << c.text << "\" in " << c.unit;
        // Also guards against side effects: a bad text in one field must not raise a message on
        // another.
        EXPECT_LE(errors.size(), 1) << c.field << " = \"" << c.text << "\"";
    }
    ProductFormValues blank;
    EXPECT_EQ(blank.check().value(QStringLiteral("categoryId")).toString(), "err_category");
    EXPECT_EQ(blank.check().size(), 4); // name, category, price, SKU
}

// A stored product used by many tests below. Its unit is in capitals and its stock is fractional,
// so opening it exercises the change to "kg", and 12.75 is acceptable because that unit is
// weighed.
Product storedRice()
{
    return Product{.id = QStringLiteral("42"),
                   .name = QStringLiteral("Basmati Rice"),
                   .sku = QStringLiteral("RICE-1"),
                   .categoryId = QStringLiteral("3"),
                   .categoryName = QStringLiteral("Grains"),
                   .price = 45.5,
                   .currentStock = 12.75,
                   .unit = QStringLiteral("KG"),
                   .imageUrl = QStringLiteral("https://shop.example/uploads/a.png"),
                   .imageUrls = {QStringLiteral("https://shop.example/uploads/a.png")},
                   .lowStockThreshold = 2,
                   .description = QStringLiteral("Aged"),
                   .gstRate = 5,
                   .totalSold = 30,
                   .manageInventory = false,
                   .barcode = QStringLiteral("8901234567890")};
}

TEST(ProductFormValues, AnOpenedProductShowsItsStoredUnitAndNumbersAndComesBackUnchanged)
{
    const Product stored = storedRice();
    const ProductFormValues values = ProductFormValues::fromProduct(stored);
    EXPECT_EQ(values.unit, "kg");
    EXPECT_EQ(values.price, "45.5");
    EXPECT_EQ(values.stock, "12.75");
    EXPECT_EQ(values.threshold, "2");
    EXPECT_TRUE(values.check().isEmpty());
    // The expected product is the stored one with only its unit in lower case. Comparing whole
    // products also catches a field that the form drops, such as totalSold or gstRate.
    EXPECT_EQ(values.toProduct(stored, stored.imageUrls).withStock(12.75), [&] {
        Product expected = stored;
        expected.unit = QStringLiteral("kg");
        return expected;
    }());

    // A unit outside the six offered is kept and offered too.
    Product dozen = stored;
    dozen.unit = QStringLiteral("DOZEN");
    const ProductFormValues dozenValues = ProductFormValues::fromProduct(dozen);
    EXPECT_EQ(dozenValues.unit, "dozen");
    // The extra unit comes after the six standard ones. For "kg", which is already among them, the
    // list must not grow.
    EXPECT_EQ(ProductFormValues::units(dozenValues.unit),
              (QStringList{"pcs", "kg", "pack", "bottle", "liter", "box", "dozen"}));
    EXPECT_EQ(ProductFormValues::units(QStringLiteral("kg")).size(), 6);
}

// Large figures open as the digits the form reads back, never in exponent form.
TEST(ProductFormValues, LargeNumbersOpenAsPlainDigitsAndPassTheirCheck)
{
    // Qt's default number format keeps six significant digits and would turn 1234567.5 into
    // "1.23457e+06". That loses digits, and the form's own check refuses exponents, so an
    // untouched product could not be saved.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {100000, "100000"}, {1234567.5, "1234567.5"}, {10000000, "10000000"}, {0.001, "0.001"}};
    for (const auto &c : cases) {
        Product stored = storedRice();
        stored.price = c.value;
        stored.currentStock = c.value;
        const ProductFormValues values = ProductFormValues::fromProduct(stored);
        EXPECT_EQ(values.price, c.text);
        EXPECT_EQ(values.stock, c.text);
        // 10000000 is the highest price allowed, so the largest row passes right at the limit. The
        // fractional stocks pass because the product is sold by the kilo.
        EXPECT_TRUE(values.check().isEmpty()) << c.text;
    }
}

// A counted product stored with a fractional stock (kept from before the whole-unit rule).
Product fractionalPieces()
{
    Product stored = storedRice();
    // Opens as "pcs", as the test below asserts, so 12.5 breaks the whole-unit rule from the
    // start.
    stored.unit = QStringLiteral("PIECE");
    stored.currentStock = 12.5;
    return stored;
}

TEST(ProductFormValues, AStoredFractionOfACountedUnitIsCheckedOnlyOnceTheStockOrUnitChanges)
{
    const ProductFormValues opened = ProductFormValues::fromProduct(fractionalPieces());
    ASSERT_EQ(opened.unit, "pcs");
    // Stocks are compared as numbers: "12.50" is still the stored 12.5 and passes. A changed stock
    // (12.25) or a changed counted unit (box) brings the rule back, while 13 satisfies it and kg
    // lifts it.
    const struct
    {
        const char *stock;
        const char *unit;
        const char *expectedKey;
    } cases[] = {
        {"12.5", "pcs", ""},
        {"12.50", "pcs", ""},
        {"12.25", "pcs", "err_stock_whole_units"},
        {"12.5", "box", "err_stock_whole_units"},
        {"13", "pcs", ""},
        {"12.25", "kg", ""},
    };
    for (const auto &c : cases) {
        ProductFormValues edited = opened;
        // Every row also edits the price, which shows that a change elsewhere does not bring the
        // stock under the check.
        edited.price = QStringLiteral("99");
        edited.stock = QString::fromLatin1(c.stock);
        edited.unit = QString::fromLatin1(c.unit);
        // The values as opened are passed in as the reference. Without them, as in the call after
        // the loop, there is no stored stock to excuse the fraction.
        EXPECT_EQ(edited.check(opened).value(QStringLiteral("stock")).toString(),
                  QString::fromLatin1(c.expectedKey))
            << c.stock << " " << c.unit;
    }
    EXPECT_EQ(opened.check().value(QStringLiteral("stock")).toString(), "err_stock_whole_units")
        << "a new product is always checked";

    // The cubit applies the same rule to whole products, so the form and the cubit must agree. If
    // they differed, a draft the form accepts could be refused on sending.
    Product draft = fractionalPieces();
    draft.price = 99;
    EXPECT_EQ(AddProductCubit::check(draft, fractionalPieces()), "");
    draft.currentStock = 12.25;
    EXPECT_EQ(AddProductCubit::check(draft, fractionalPieces()), "err_stock_whole_units");
    draft.currentStock = 12.5;
    // The stock is back at its stored 12.5, so here the unit alone is what differs from the stored
    // product.
    draft.unit = QStringLiteral("box");
    EXPECT_EQ(AddProductCubit::check(draft, fractionalPieces()), "err_stock_whole_units");
}

TEST(ProductForm, LocalBarcodesAreTwelveDigitsStartingWithTwo)
{
    // The code is a 2 followed by the last eleven digits of the number: 67890123456 here. A
    // shorter number is filled with zeros on the right, so 12345 becomes 2, 12345 and six zeros.
    EXPECT_EQ(ProductForm::localBarcode(1734567890123456), "267890123456");
    EXPECT_EQ(ProductForm::localBarcode(12345), "212345000000");
}

TEST(AddProductCubit, ChecksInOrderAndNormalisesWhatItSends)
{
    Product draft = storedRice();
    draft.name = QStringLiteral(" ");
    // Name and SKU are both missing, and the name is reported first. Each step then mends one
    // fault to uncover the next: SKU, category, negative stock, whole units.
    draft.sku = QString();
    EXPECT_EQ(AddProductCubit::check(draft), "err_product_name");
    draft.name = QStringLiteral("  Rice ");
    EXPECT_EQ(AddProductCubit::check(draft), "err_sku");
    draft.sku = QStringLiteral(" rice-1 ");
    draft.categoryId = QStringLiteral(" ");
    EXPECT_EQ(AddProductCubit::check(draft), "err_category");
    draft.categoryId = QStringLiteral("3");
    draft.currentStock = -1;
    EXPECT_EQ(AddProductCubit::check(draft), "err_stock_invalid");
    draft.currentStock = 1.5;
    draft.unit = QStringLiteral("pcs");
    EXPECT_EQ(AddProductCubit::check(draft), "err_stock_whole_units");
    draft.unit = QStringLiteral("kg");
    EXPECT_EQ(AddProductCubit::check(draft), "");

    // A barcode of spaces is sent as no barcode at all, not as an empty text.
    draft.barcode = QStringLiteral("   ");
    const Product sent = AddProductCubit::normalised(draft);
    EXPECT_EQ(sent.name, "Rice");
    // The SKU loses its outer spaces and is put in capitals, while the name is just trimmed.
    EXPECT_EQ(sent.sku, "RICE-1");
    EXPECT_EQ(sent.barcode, std::nullopt);
}

class ProductFormTest : public ::testing::Test
{
protected:
    // Builds a form around the shared repository and picker. One test calls it a second time to
    // get a new form after destroying the first.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<ProductForm>(std::make_shared<AddProductCubit>(repository),
                                             std::make_shared<ImagePickerService>(picker),
                                             std::make_shared<ImageCompressionService>());
    }

    // Writes a real PNG into the temporary directory, since the form reads the picked files. The
    // side length sets how much memory decoding needs.
    QString picture(const QString &name, int side = 64)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Fills just what the check demands. The name and SKU carry outer spaces, which must be gone
    // in the product that is sent.
    void fillRequired()
    {
        form->fields()->field(QStringLiteral("name"))->edit(QStringLiteral("  Tea Leaves "));
        form->chooseCategory(QStringLiteral("3"), QStringLiteral("Grains"));
        form->fields()->field(QStringLiteral("price"))->edit(QStringLiteral("99"));
        form->fields()->field(QStringLiteral("sku"))->edit(QStringLiteral(" tea-9 "));
    }

    // A form has two separate activities, saving and adding images, and is idle when neither is
    // running.
    bool busy() const
    {
        return form->status() == ActionStatus::Loading ||
               form->imagesStatus() == ActionStatus::Loading;
    }

    // Returns at once if nothing has started yet, so a caller must first have seen the form busy.
    bool waitIdle()
    {
        return TestWait::until([&] { return !busy(); });
    }

    // Members are destroyed in reverse order. The form, declared last, goes first, and the
    // directory with the picture files is removed after it.
    QTemporaryDir dir;
    std::shared_ptr<RecordingProductsRepository> repository =
        std::make_shared<RecordingProductsRepository>();
    std::shared_ptr<ScriptedImagePicker> picker = std::make_shared<ScriptedImagePicker>();
    std::unique_ptr<ProductForm> form;
};

TEST_F(ProductFormTest, ANewProductWithOnlyTheRequiredFieldsSendsTheDefaults)
{
    // An empty value opens the form for a new product; a Product wrapped in a QVariant opens it
    // for editing.
    form->open({});
    fillRequired();
    form->save();
    ASSERT_TRUE(TestWait::until([&] { return form->status() == ActionStatus::Success; }));

    ASSERT_EQ(repository->added.size(), 1);
    const Product &sent = repository->added.first();
    // A new product gets its id before it is sent, marked by this prefix.
    EXPECT_TRUE(sent.id.startsWith(u"p-"));
    EXPECT_EQ(sent.name, "Tea Leaves");
    EXPECT_EQ(sent.sku, "TEA-9");
    EXPECT_EQ(sent.price, 99);
    EXPECT_EQ(sent.currentStock, 0);
    EXPECT_EQ(sent.lowStockThreshold, 0);
    EXPECT_EQ(sent.unit, "pcs");
    EXPECT_FALSE(sent.manageInventory);
    EXPECT_EQ(sent.barcode, std::nullopt);
    EXPECT_TRUE(sent.imageUrls.isEmpty());
    EXPECT_EQ(sent.imageUrl, std::nullopt);
    // An untouched description is sent as an empty text, while the barcode and main image are sent
    // as absent.
    EXPECT_EQ(sent.description, QString());
    EXPECT_EQ(sent.gstRate, 0);
}

TEST_F(ProductFormTest, FailingFieldsShowTheirMessagesAndSendNothing)
{
    form->open({});
    // 1.5 fails because a new form starts with the unit pcs, which is counted in whole units.
    form->fields()->field(QStringLiteral("stock"))->edit(QStringLiteral("1.5"));
    form->save();
    TestWait::quietWindow();
    EXPECT_TRUE(repository->added.isEmpty());
    // The check yields keys, but the field holds the translated text, so the expectation goes
    // through the same translation.
    EXPECT_EQ(form->fields()->field(QStringLiteral("stock"))->error(),
              AppLocalizations::tr(QStringLiteral("err_stock_whole_units")));
    EXPECT_EQ(form->fields()->field(QStringLiteral("name"))->error(),
              AppLocalizations::tr(QStringLiteral("err_product_name")));
    // Choosing a weighed unit makes the same stock acceptable.
    fillRequired();
    form->chooseUnit(QStringLiteral("kg"));
    form->save();
    ASSERT_TRUE(TestWait::until([&] { return repository->added.size() == 1; }));
    // The messages of the refused save must be gone once the values pass.
    EXPECT_FALSE(form->fields()->hasErrors());
    EXPECT_EQ(repository->added.first().currentStock, 1.5);
}

TEST_F(ProductFormTest, ASecondSaveWhileTheFirstRunsSendsNothing)
{
    repository->delayMs = 300;
    form->open({});
    fillRequired();
    form->save();
    // The first request must have reached the repository and still be running. Saving before or
    // after that moment would not test a second save during the first.
    ASSERT_TRUE(TestWait::until([&] { return busy() && !repository->added.isEmpty(); }));
    form->save();
    form->save();
    ASSERT_TRUE(waitIdle());
    // Waits once more after the form is idle, so that a save held back until then would be seen as
    // a second entry.
    TestWait::quietWindow();
    EXPECT_EQ(repository->added.size(), 1);
}

TEST_F(ProductFormTest, EditingSendsTheStoredUnitStockAndGstRateWithTheOpenedProduct)
{
    const Product stored = storedRice();
    form->open(QVariant::fromValue(stored));
    EXPECT_TRUE(form->editing());
    EXPECT_EQ(form->formValues().unit, "kg");
    EXPECT_EQ(form->formValues().stock, "12.75");
    form->fields()->field(QStringLiteral("name"))->edit(QStringLiteral("Basmati Rice Premium"));
    form->save();
    ASSERT_TRUE(TestWait::until([&] { return repository->updated.size() == 1; }));
    // The update carries two products, the edited one and the one that was opened, so the receiver
    // can tell what changed. The opened one must still be exactly as stored, including its unit in
    // capitals.
    const auto &[edited, opened] = repository->updated.first();
    EXPECT_EQ(opened, stored);
    EXPECT_EQ(edited.id, "42");
    EXPECT_EQ(edited.name, "Basmati Rice Premium");
    // The name alone was edited, so the numbers must come back from their texts unchanged: 12.75
    // opens as "12.75" and is sent as 12.75.
    EXPECT_EQ(edited.currentStock, stored.currentStock);
    EXPECT_EQ(edited.price, stored.price);
    EXPECT_EQ(edited.gstRate, stored.gstRate);
    EXPECT_EQ(edited.totalSold, stored.totalSold);
    EXPECT_EQ(edited.unit, "kg");
    EXPECT_EQ(edited.imageUrls, stored.imageUrls);
    ASSERT_TRUE(TestWait::until([&] { return form->status() == ActionStatus::Success; }));
}

TEST_F(ProductFormTest, AStoredFractionOfACountedUnitDoesNotBlockAnEditThatLeavesTheStock)
{
    form->open(QVariant::fromValue(fractionalPieces()));
    form->fields()->field(QStringLiteral("price"))->edit(QStringLiteral("49"));
    form->save();
    // If nothing is sent, the field error and form message are printed, because the likely cause
    // is a refusal by the stock check.
    ASSERT_TRUE(TestWait::until([&] { return repository->updated.size() == 1; }))
        << form->fields()->firstErrorText().toStdString() << form->errorMessage().toStdString();
    EXPECT_EQ(repository->updated.first().first.price, 49);
    EXPECT_EQ(repository->updated.first().first.currentStock, 12.5);
}

TEST_F(ProductFormTest, AStockSavedByTheSheetBecomesTheStockTheFormAndServiceHold)
{
    form->open(QVariant::fromValue(storedRice()));
    EXPECT_EQ(form->stockProduct().value<Product>().currentStock, 12.75);
    form->fields()->field(QStringLiteral("stock"))->edit(QStringLiteral("13"));
    // The stock sheet is given the stock typed in the form, 13, rather than the stored 12.75.
    EXPECT_EQ(form->stockProduct().value<Product>().currentStock, 13);
    // Taken before both announcements. A rise of exactly one at the end shows that the other
    // product's announcement did not touch the field.
    const int revision = form->stockFieldRevision();
    // The catalogue announces a saved stock; another product's leaves the form alone.
    ProductCatalogueChanges::instance().announceStock(storedRice().id + QStringLiteral("0"), 2);
    // The other id is "420" against this product's "42", so ids must match as a whole and not by
    // their beginning.
    EXPECT_EQ(form->formValues().stock, "13");
    ProductCatalogueChanges::instance().announceStock(storedRice().id, 13.25);
    EXPECT_EQ(form->stockFieldRevision(), revision + 1);
    EXPECT_EQ(form->formValues().stock, "13.25");
    form->save();
    ASSERT_TRUE(TestWait::until([&] { return repository->updated.size() == 1; }));
    // Both sides hold 13.25, so the change does not send the stock again.
    EXPECT_EQ(repository->updated.first().first.currentStock, 13.25);
    // The opened product must take over the new stock as well. If it still held 12.75, saving
    // would look like a change of stock made in the form.
    EXPECT_EQ(repository->updated.first().second.currentStock, 13.25);
}

TEST_F(ProductFormTest, AFailedSaveKeepsEveryValueAndShowsTheMessage)
{
    repository->writeFailure = Failure::server(QStringLiteral("SKU already in use"));
    form->open({});
    fillRequired();
    form->fields()->field(QStringLiteral("description"))->edit(QStringLiteral("Assam"));
    // A copy, taken after all edits, to compare with what the form holds when the save has failed.
    const ProductFormValues before = form->formValues();
    form->save();
    ASSERT_TRUE(TestWait::until([&] { return form->status() == ActionStatus::Failure; }));
    EXPECT_EQ(form->errorMessage(), "SKU already in use");
    EXPECT_EQ(form->formValues(), before);

    // A text key from the service is shown as its text.
    repository->writeFailure = Failure::server(QStringLiteral("err_sku"));
    form->save();
    // Waits for the new text, because the message and status of the first failure may still stand
    // when the second save begins.
    ASSERT_TRUE(TestWait::until([&] { return form->errorMessage() == "Please enter SKU code"; }));
    EXPECT_EQ(form->status(), ActionStatus::Failure);
}

TEST_F(ProductFormTest, PickedFilesThatAreNoUsableImageAreRefusedByNameAndNothingElseIsLost)
{
    form->open({});
    fillRequired();
    const QString good = picture(QStringLiteral("good.png"));
    // The name ends in .png but the content is plain text, so the file must be judged by its
    // content and not by its extension.
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    {
        // The inner block closes the file, which writes out its content before the form reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("shopping list: rice, dal");
    }
    const QString huge = picture(QStringLiteral("huge.png"), 1200);
    const int previousLimit = QImageReader::allocationLimit();
    // At four bytes per pixel, 1200 x 1200 takes 5760000 bytes, about 5.5 megabytes. The 64 x 64
    // picture needs 16384 bytes and stays well below the limit.
    QImageReader::setAllocationLimit(4); // megabytes: a 1200 x 1200 picture needs 5.5
    picker->choice = QStringList{good, text, huge};
    const ProductFormValues before = form->formValues();

    form->addImages();
    ASSERT_TRUE(TestWait::until([&] { return form->imagesStatus() == ActionStatus::Failure; }));
    // The limit is one setting for the whole process. It is put back after the batch has finished,
    // since decoding depends on it while the images are being read.
    QImageReader::setAllocationLimit(previousLimit);

    // The status is Failure although one picture was accepted: refused files do not undo the good
    // one from the same pick.
    ASSERT_EQ(form->images().size(), 1);
    EXPECT_TRUE(form->images().first().endsWith(u".jpg"));
    // The form keeps a converted copy with its own path, not the file the user picked.
    EXPECT_NE(form->images().first(), good);
    EXPECT_TRUE(form->imagesErrorMessage().contains(u"“notes.png” is not an image"))
        << form->imagesErrorMessage().toStdString();
    EXPECT_TRUE(form->imagesErrorMessage().contains(u"“huge.png” is too large to open"))
        << form->imagesErrorMessage().toStdString();
    EXPECT_EQ(form->formValues(), before);
    // The picker was asked once, with all three places still free.
    EXPECT_EQ(picker->limits, QList<int>{3});
}

TEST_F(ProductFormTest, ThreeImagesAreTheMostAndRemovingOneMakesRoom)
{
    form->open({});
    // One picture more than the form may hold; the form must end up with three.
    picker->choice =
        QStringList{picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png")),
                    picture(QStringLiteral("c.png")), picture(QStringLiteral("d.png"))};
    form->addImages();
    ASSERT_TRUE(TestWait::until([&] { return form->images().size() == 3; }));
    EXPECT_FALSE(form->canAddMoreImages());
    // The second refusal leaves the status and message as they were, so this counter is what lets
    // each refusal be noticed.
    const int refusals = form->imageRefusals();
    form->addImages();
    form->addImages();
    EXPECT_EQ(form->imagesStatus(), ActionStatus::Failure);
    EXPECT_EQ(form->imagesErrorMessage(), "You can add up to 3 product images.");
    EXPECT_EQ(form->imageRefusals(), refusals + 2); // told each time
    // Still a single entry: with no room left, the two refused calls did not open the picker at
    // all.
    EXPECT_EQ(picker->limits, QList<int>{3});
    form->removeImage(1);
    EXPECT_EQ(form->images().size(), 2);
    EXPECT_TRUE(form->canAddMoreImages());
}

TEST_F(ProductFormTest, AFormClosedWhileThePickerIsOpenOrTheProductIsSentIsLeftAlone)
{
    // The page goes while the picker is open: its answer reaches no form.
    picker->choice = QStringList{picture(QStringLiteral("a.png"))};
    picker->delayMs = 100;
    form->open({});
    form->addImages();
    // Destroys the form while it is waiting for the picker's answer.
    form.reset();
    ASSERT_TRUE(TestWait::until([&] { return picker->answered == 1; }));
    // The answer has come by now. Running the queued work lets a continuation that still used the
    // destroyed form show itself.
    EXPECT_TRUE(TestWait::settleQueued());

    // The page goes while the product is sent: the service gets it once, nothing follows.
    repository->delayMs = 100;
    // Gives the test a second form on the same repository and picker, as the first one no longer
    // exists.
    SetUp();
    form->open({});
    fillRequired();
    form->save();
    // Checked without waiting: the status is set and the product handed over before save returns,
    // so closing the form right after cannot lose it.
    ASSERT_EQ(form->status(), ActionStatus::Loading);
    ASSERT_EQ(repository->added.size(), 1);
    form.reset();
    ASSERT_TRUE(TestWait::until([&] { return repository->answers == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(repository->added.size(), 1);
}

TEST_F(ProductFormTest, AFailedPickShowsThePickersMessage)
{
    // A picker that fails outright, as opposed to one that returns no files.
    struct FailingPicker : ImagePicker
    {
        QCoro::Task<std::optional<QStringList>> pickImages(int) override
        {
            throw std::runtime_error("no window");
            // Never reached, but needed: it makes the function a coroutine. The exception is then
            // kept in the task and rethrown where the task is awaited, instead of escaping from
            // the call itself.
            co_return std::nullopt;
        }
    };
    // Needs a form of its own, because the fixture's form is tied to the scripted picker.
    ProductForm failing(std::make_shared<AddProductCubit>(repository),
                        std::make_shared<ImagePickerService>(std::make_shared<FailingPicker>()),
                        std::make_shared<ImageCompressionService>());
    failing.open({});
    failing.addImages();
    ASSERT_TRUE(TestWait::until([&] { return failing.imagesStatus() == ActionStatus::Failure; }));
    // The user sees a fixed sentence; the exception's own text, "no window", is not shown.
    EXPECT_EQ(failing.imagesErrorMessage(), "Could not select image. Please try again.");
    EXPECT_TRUE(failing.images().isEmpty());
}

} // namespace
