// The product detail and the categories screen driven by clicks through the root view and the
// router, signed in as the demo owner against the in-process stand-in service.
#include "catalogue/catalogue_stock.h"
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/services/image_picker.h"
#include "core/services/image_picker_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/widgets/app_snackbar.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers each pick with the next prepared file; none left is a cancelled pick.
class PreparedPicker : public ImagePicker
{
public:
    // Picks take from the front, one entry each, so the order put in here is the order the app
    // receives. A test fills it through the fixture's picker member.
    QStringList files;

    // The number passed in is ignored: a pick hands over at most one file, however many the caller
    // would accept.
    QCoro::Task<std::optional<QStringList>> pickImages(int) override
    {
        // This has to come before takeFirst(), which must not be called on an empty list. A test
        // that prepares no file therefore behaves like a user who closes the chooser.
        if (files.isEmpty())
            co_return std::nullopt;
        co_return QStringList{files.takeFirst()};
    }
};

// Each test gets its own environment, signed in before its body runs, and opens its own page with
// open(). Faults and store changes that the first load should meet have to be made before that
// call, because the page asks the service as soon as it is pushed. Results are checked on both
// sides: what the scene shows and what the store holds.
class ProductScreensFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory captures a copy of the shared pointer, not the fixture. It is the same
        // picker object as the member, so files a test sets later still reach the service built
        // here.
        const auto chooser = picker;
        ServiceRegistry::instance().registerSingleton<ImagePickerService>(
            [chooser] { return std::make_shared<ImagePickerService>(chooser); });
        ASSERT_TRUE(env.signInDemoOwner());
    }

    void TearDown() override
    {
        // The scene is null when SetUp stopped early or the test never called open().
        if (scene) {
            // One QML warning anywhere in the run fails the test, even if each of its own checks
            // passed.
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        // The view goes while the environment with its router and service still stands, because
        // QML may use them until it is gone.
        scene.reset();
    }

    // The default size is a wide window; tests of the narrow layout pass 400 by 800. The router
    // pushes the page on top of the signed-in start page, which is why a closed product page leads
    // back to the dashboard.
    void open(const QString &location, int width = 1280, int height = 720)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        env.router().push(location);
        // Clicks reach the page only once it has slid in.
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Direct access to the service's data, past the HTTP interface. A change made here is not told
    // to the app, which sees it only at its next request.
    DemoStore &store() { return env.server().store(); }

    // Scrolls the item near the top of its page's view when it sits in a scrolling page, takes
    // a toast off the screen (the last card of a short page stays under it), then clicks it.
    void click(const QString &objectName) const
    {
        ASSERT_TRUE(scene->waitShown(objectName)) << objectName.toStdString();
        // Walks up the parents to learn which of the two pages, if either, scrolls the item. An
        // item with neither above it is clicked where it stands.
        for (const QQuickItem *up = scene->shown(objectName)->parentItem(); up;
             up = up->parentItem()) {
            if (up->objectName() == QStringLiteral("detailScroll") ||
                up->objectName() == QStringLiteral("categoriesScroll")) {
                scene->scrollTo(up->objectName(), objectName);
                break;
            }
        }
        KitScene::dismissToast();
        // The item is looked up again after the scroll and the toast's removal rather than kept
        // from before, so the click goes to what is on screen now.
        scene->click(scene->shown(objectName));
    }

    // Replaces the field's text instead of adding to it. The key clicks go to the window, which
    // passes them to the focused item, so the focus has to be set first. Letters go through
    // toLatin1(), so only Latin-1 text can be typed.
    void typeInto(const QString &objectName, const QString &typed) const
    {
        QQuickItem *field = scene->shown(objectName);
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        field->setProperty("text", QString());
        for (const QChar letter : typed)
            QTest::keyClick(scene->window(), letter.toLatin1());
    }

    // Counts exact path matches, so a request to /products/2/analytics does not count as one to
    // /products/2. The log covers the whole test, including the loads made by open().
    int requestsTo(HttpMethod method, const QString &path)
    {
        int count = 0;
        for (const DevRequest &request : env.server().server().requestLog())
            count += request.path == path && request.method == method ? 1 : 0;
        return count;
    }

    // Three pictures of the stand-in's media store on product 1.
    void giveProductPictures()
    {
        QDir uploads(store().stateDir());
        // QImage::save() does not create folders, so the folder has to exist before the loop
        // writes into it.
        uploads.mkpath(QStringLiteral("uploads"));
        QJsonArray images;
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(colours[i]);
            // The files are numbered from zero: gallery_0.png, gallery_1.png and gallery_2.png.
            // The product stores them relative to the state folder, for example
            // uploads/gallery_0.png, while the file itself is saved under the full path.
            const QString name = QStringLiteral("gallery_%1.png").arg(i);
            ASSERT_TRUE(picture.save(uploads.filePath(QStringLiteral("uploads/") + name)));
            images.append(QStringLiteral("uploads/") + name);
        }
        ASSERT_TRUE(store().update(QStringLiteral("products"), QStringLiteral("1"),
                                   {{QStringLiteral("images"), images}}));
    }

    // Saves to the state folder itself and not to its uploads folder. A stored path with uploads/
    // in it then shows that the picture went through an upload.
    QString pictureFile(const QString &name)
    {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        const QString path = QDir(store().stateDir()).filePath(name);
        picture.save(path);
        return path;
    }

    // Compares the whole name, case and spaces included, and returns the first match, or nullopt
    // when there is none. Tests use it both to prove that a name was saved and that it is gone.
    std::optional<QJsonObject> categoryNamed(const QString &name)
    {
        for (const QJsonValue &row : store().list(QStringLiteral("categories"))) {
            if (row.toObject().value(u"name").toString() == name)
                return row.toObject();
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the environment, declared first, outlives the
    // picker and the scene.
    AuthUiEnvironment env;
    std::shared_ptr<PreparedPicker> picker = std::make_shared<PreparedPicker>();
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(ProductScreensFlowsTest, OpenAProductPageItsPicturesViewEachPeriodAndDeleteIt)
{
    // The pictures must be on the product before the page loads it; nothing tells an open page
    // about a change in the store.
    giveProductPictures();
    open(QStringLiteral("/product-detail?id=1"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("detailProductName"),
                                QStringLiteral("Sona Masoori Rice (loose)")));
    EXPECT_EQ(scene->text(QStringLiteral("detailPrice")), QStringLiteral("₹62"));
    EXPECT_EQ(scene->text(QStringLiteral("stockSummaryCurrent")),
              QStringLiteral("Current Stock: 86 KG"));

    EXPECT_EQ(scene->text(QStringLiteral("galleryCounterText")), QStringLiteral("1 / 3"));
    // Thumbnail names count from zero and the counter from one, so galleryThumbnail_2 is the
    // picture shown as 3 / 3.
    click(QStringLiteral("galleryThumbnail_2"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("galleryCounterText"), QStringLiteral("3 / 3")));
    click(QStringLiteral("galleryFullscreenButton"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("fullscreenCounter"), QStringLiteral("3 / 3")));
    click(QStringLiteral("fullscreenClose"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("fullscreenCounter")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // Closing the full screen view must end only that view: the product page stays the current
    // route, and its gallery still stands at the third picture.
    ASSERT_EQ(env.router().currentName(), QStringLiteral("productDetail"));
    EXPECT_EQ(scene->text(QStringLiteral("galleryCounterText")), QStringLiteral("3 / 3"));

    ASSERT_TRUE(scene->waitShown(QStringLiteral("productSalesChart")));
    // Neighbouring periods have different bar counts, so the bars left from the previous tab can't
    // satisfy the wait for the next one: after 4 weekly bars only 6 will do for monthly, then 7
    // for daily.
    const struct
    {
        const char *tab;
        int bars;
    } periods[] = {{"weekly", 4}, {"monthly", 6}, {"daily", 7}};
    for (const auto &period : periods) {
        click(QStringLiteral("analyticsTab_") + QLatin1String(period.tab));
        // The chart is looked up on every poll and may be absent for a while, which counts as not
        // ready. On a timeout the message gives the tab, the route and a 1 or 0 for whether the
        // analytics, error and loading panels were showing.
        ASSERT_TRUE(TestWait::until([&] {
            const QQuickItem *chart = scene->shown(QStringLiteral("productSalesChart"));
            return chart && chart->property("values").value<QList<double>>().size() == period.bars;
        })) << period.tab
            << " " << env.router().location().toStdString() << " "
            << (scene->shown(QStringLiteral("productSalesAnalytics")) != nullptr) << " "
            << (scene->shown(QStringLiteral("analyticsErrorPanel")) != nullptr) << " "
            << (scene->shown(QStringLiteral("analyticsLoadingPanel")) != nullptr);
    }
    // Three tabs were clicked but only one request was made: a single answer holds all the
    // periods, and switching tabs must not ask again.
    EXPECT_EQ(requestsTo(HttpMethod::Get, QStringLiteral("/products/1/analytics")), 1);

    // First the cancelled delete: the dialog closes and the product is still in the store, so the
    // later confirm starts from an unchanged product.
    click(QStringLiteral("detailDeleteButton"));
    click(QStringLiteral("deleteDialogCancel"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("deleteDialogTitle")));
    EXPECT_TRUE(store().get(QStringLiteral("products"), QStringLiteral("1")));

    click(QStringLiteral("detailDeleteButton"));
    // The listener is connected before the confirming click, since the toast may come and go while
    // the page closes. It keeps the last text that wasn't empty, so the toast's disappearance
    // doesn't wipe what was seen.
    QString toastSeen;
    const QMetaObject::Connection toasts =
        QObject::connect(&AppSnackbar::instance(), &AppSnackbar::currentChanged, [&toastSeen] {
            if (AuthUiEnvironment::currentToast() != QString())
                toastSeen = AuthUiEnvironment::currentToast();
        });
    click(QStringLiteral("deleteDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().currentName() == "dashboard"; }));
    // The page closed on the confirmed delete; its toast is told as it goes.
    EXPECT_TRUE(TestWait::until(
        [&] { return toastSeen == QStringLiteral("Product deleted successfully"); }));
    QObject::disconnect(toasts);
    EXPECT_FALSE(store().get(QStringLiteral("products"), QStringLiteral("1")));
}

TEST_F(ProductScreensFlowsTest, ARefusedDeleteKeepsTheProductPageOpenAndSaysWhy)
{
    open(QStringLiteral("/product-detail?id=2"), 400, 800);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("detailDeleteButton")));
    // The fault is set only once the page is shown. The load and the delete use the same path, so
    // setting it earlier would make the load fail instead of the delete.
    env.server().server().injectFault(
        QStringLiteral("/products/2"),
        {.status = 500, .message = QStringLiteral("Could not delete the product")});
    click(QStringLiteral("detailDeleteButton"));
    click(QStringLiteral("deleteDialogConfirm"));
    // The toast carries the message the service sent with the 500, not a general text of the app.
    ASSERT_TRUE(TestWait::until(
        [] { return AuthUiEnvironment::currentToast() == "Could not delete the product"; }));
    EXPECT_EQ(env.router().currentName(), QStringLiteral("productDetail"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("detailDeleteButton")));
    EXPECT_TRUE(store().get(QStringLiteral("products"), QStringLiteral("2")));
}

TEST_F(ProductScreensFlowsTest, AProductPageThatFailsToLoadSaysWhyAndOffersAnotherTry)
{
    // The product path drops two connections, so a later request gets through and the retry below
    // can succeed. Both faults have to be in place before the page opens and sends its first
    // requests.
    env.server().server().injectFault(QStringLiteral("/products/2"),
                                      {.dropConnection = true, .times = 2});
    env.server().server().injectFault(QStringLiteral("/products/2/analytics"), {.status = 503});
    open(QStringLiteral("/product-detail?id=2"), 400, 800);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("detailLoadError")));
    // A dropped connection says nothing about whether the product exists, so the page must not
    // claim that it was not found.
    EXPECT_FALSE(scene->shown(QStringLiteral("detailNotFound")));
    EXPECT_EQ(scene->shown(QStringLiteral("detailLoadError"))->property("message").toString(),
              AppLocalizations::tr(QStringLiteral("error_network")));

    // The retry brings up the product with its delete button even though the analytics request
    // fails: that failure stays inside the sales panel and does not block the page.
    click(QStringLiteral("helpRetryButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("detailDeleteButton")));
    EXPECT_FALSE(scene->shown(QStringLiteral("detailLoadError")));
    // The sales panel's failure is told in words, not as a text-table key.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("analyticsErrorText")));
    EXPECT_EQ(scene->text(QStringLiteral("analyticsErrorText")),
              AppLocalizations::tr(QStringLiteral("error_loading_product_analytics")));
}

TEST_F(ProductScreensFlowsTest, CreateRenameGiveAPictureToAndDeleteACategory)
{
    open(QStringLiteral("/categories"), 400, 800);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryCard_Rice & Grains")));
    EXPECT_EQ(scene->text(QStringLiteral("categoriesCount")), QStringLiteral("8 categories"));

    click(QStringLiteral("categoriesAddButton"));
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("categoryFormTitle"), QStringLiteral("Add Category")));
    // Saving with an empty name shows the error and leaves the form open, and the same form is
    // then filled in below.
    click(QStringLiteral("categorySaveButton"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("categoryNameError"),
                                QStringLiteral("This field is required")));
    // The spaces around the name are typed on purpose. Both the card's name and the exact lookup
    // in the store match "Frozen Foods", so the name must have been trimmed before it was saved.
    typeInto(QStringLiteral("categoryNameField"), QStringLiteral("  Frozen Foods "));
    click(QStringLiteral("categorySaveButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryCard_Frozen Foods")));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("categoryFormTitle")));
    ASSERT_TRUE(categoryNamed(QStringLiteral("Frozen Foods")));
    EXPECT_EQ(scene->text(QStringLiteral("categoriesCount")), QStringLiteral("9 categories"));

    // The file is queued before the picture tile is clicked; with an empty queue that click would
    // count as a cancelled pick.
    picker->files = {pictureFile(QStringLiteral("frozen.png"))};
    click(QStringLiteral("categoryCard_Frozen Foods"));
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("categoryFormTitle"), QStringLiteral("Edit Category")));
    typeInto(QStringLiteral("categoryNameField"), QStringLiteral("Frozen & Chilled"));
    click(QStringLiteral("categoryPictureTile"));
    // The remove button appears once the form holds the picked picture. Saving before that could
    // send the new name without the picture.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryPictureRemove")));
    click(QStringLiteral("categorySaveButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryCard_Frozen & Chilled")));
    EXPECT_FALSE(scene->shown(QStringLiteral("categoryCard_Frozen Foods")));
    const auto renamed = categoryNamed(QStringLiteral("Frozen & Chilled"));
    ASSERT_TRUE(renamed);
    EXPECT_TRUE(renamed->value(u"image").toString().contains(u"uploads/"))
        << renamed->value(u"image").toString().toStdString();
    // The card is searched for anew on each poll, because the list may rebuild its cards after a
    // save. No card or no picture yet means keep waiting.
    ASSERT_TRUE(TestWait::until([&] {
        const QQuickItem *card = scene->shown(QStringLiteral("categoryCard_Frozen & Chilled"));
        const QQuickItem *picture =
            card ? card->findChild<QQuickItem *>(QStringLiteral("categoryPicture")) : nullptr;
        return picture && !picture->property("failed").toBool();
    }));

    // Opening the form again shows that it starts from the saved name and not from the one the
    // card had before. It is closed without saving.
    click(QStringLiteral("categoryCard_Frozen & Chilled"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryFormTitle")));
    EXPECT_TRUE(TestWait::until(
        [&] { return scene->text(QStringLiteral("categoryNameField")) == "Frozen & Chilled"; }));
    click(QStringLiteral("categoryFormClose"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("categoryFormTitle")));

    QQuickItem *card = scene->shown(QStringLiteral("categoryCard_Frozen & Chilled"));
    ASSERT_NE(card, nullptr);
    // The delete button is searched for inside this card, because the other cards have a button of
    // the same name.
    scene->click(card->findChild<QQuickItem *>(QStringLiteral("categoryDelete")));
    click(QStringLiteral("deleteCategoryDialogConfirm"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("categoryCard_Frozen & Chilled")));
    EXPECT_FALSE(categoryNamed(QStringLiteral("Frozen & Chilled")));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Category deleted successfully")));
}

// No fault is set here: the service itself refuses, because products still belong to the category.
// The text is checked only up to the number of products, and both the card and the stored category
// must remain.
TEST_F(ProductScreensFlowsTest, ARefusedCategoryDeleteKeepsTheCardAndSaysWhy)
{
    open(QStringLiteral("/categories"), 1280, 720);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryCard_Rice & Grains")));
    QQuickItem *card = scene->shown(QStringLiteral("categoryCard_Rice & Grains"));
    scene->click(card->findChild<QQuickItem *>(QStringLiteral("categoryDelete")));
    click(QStringLiteral("deleteCategoryDialogConfirm"));
    ASSERT_TRUE(TestWait::until([] {
        return AuthUiEnvironment::currentToast().startsWith("Category has 4 products");
    })) << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_TRUE(scene->shown(QStringLiteral("categoryCard_Rice & Grains")));
    EXPECT_TRUE(categoryNamed(QStringLiteral("Rice & Grains")));
}

TEST_F(ProductScreensFlowsTest, ACategoryListThatFailsToLoadIsAnErrorWithRetry)
{
    env.server().server().injectFault(
        QStringLiteral("/categories"),
        {.status = 503, .message = QStringLiteral("Service unavailable")});
    open(QStringLiteral("/categories"), 400, 800);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoriesError")));
    // A failed load must not look like a shop without categories. The error view still names its
    // title and button categoriesEmptyTitle and categoriesEmptyAction, so those names are right
    // here; the button loads the list again.
    EXPECT_FALSE(scene->shown(QStringLiteral("categoriesEmpty")));
    EXPECT_EQ(scene->text(QStringLiteral("categoriesEmptyTitle")),
              QStringLiteral("Service unavailable"));
    click(QStringLiteral("categoriesEmptyAction"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("categoryCard_Dal & Pulses")));
    EXPECT_FALSE(scene->shown(QStringLiteral("categoriesError")));
}

TEST_F(ProductScreensFlowsTest, TheStockSheetSavesAndThePageShowsTheNewStockWithoutAReload)
{
    open(QStringLiteral("/product-detail?id=2"), 400, 800);
    ASSERT_TRUE(scene->waitText(QStringLiteral("stockSummaryCurrent"),
                                QStringLiteral("Current Stock: 40 PIECE")));
    click(QStringLiteral("manageStockChip"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("manageStockQuantity")));
    // The sheet opens in the mode that sets the stock, so typing 7 turns 40 into 7 and not into
    // 47.
    typeInto(QStringLiteral("manageStockQuantity"), QStringLiteral("7"));
    click(QStringLiteral("manageStockUpdate"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("stockSummaryCurrent"),
                                QStringLiteral("Current Stock: 7 PIECE")));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("manageStockQuantity"))) << "the sheet closes";
    EXPECT_EQ(scene->text(QStringLiteral("stockSummaryLevel")), QStringLiteral("Low Stock"));
    EXPECT_EQ(store().get(QStringLiteral("products"), QStringLiteral("2"))->value(u"currentStock"),
              7);
    // The page's load and the sheet's read of the stock the service holds: no reload.
    EXPECT_EQ(requestsTo(HttpMethod::Get, QStringLiteral("/products/2")), 2);

    // Leaving the page tells no save (only the product form saves) and asks nothing more.
    QSignalSpy saves(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed);
    click(QStringLiteral("detailBackButton"));
    // Waits until no item of that name is left, not just until it is hidden, so the counts below
    // also cover the page's removal.
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->findAll(QStringLiteral("productDetailPage")).isEmpty(); }));
    EXPECT_EQ(saves.count(), 0);
    EXPECT_EQ(requestsTo(HttpMethod::Get, QStringLiteral("/products/2")), 2);
}

TEST_F(ProductScreensFlowsTest, TheStockSheetShowsASaleBookedSinceItOpenedBeforeAddingToIt)
{
    open(QStringLiteral("/product-detail?id=2"), 400, 800);
    ASSERT_TRUE(scene->waitText(QStringLiteral("stockSummaryCurrent"),
                                QStringLiteral("Current Stock: 40 PIECE")));
    click(QStringLiteral("manageStockChip"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("manageStockQuantity")));
    // Books the sale straight into the store while the sheet is open: 40 less 3 leaves 37, and the
    // sheet still believes in 40.
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), QStringLiteral("2"), 3));
    click(QStringLiteral("manageStockMode_stock_add"));
    typeInto(QStringLiteral("manageStockQuantity"), QStringLiteral("10"));
    click(QStringLiteral("manageStockUpdate"));
    // The first update saves nothing. It finds 37 where the sheet had 40, shows the new stock and
    // works out the preview again as 37 + 10 = 47. The store still holding 37 proves that nothing
    // was written.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("manageStockMoved")));
    EXPECT_EQ(scene->text(QStringLiteral("manageStockMoved")),
              QStringLiteral("Since this sheet opened the stock changed to 37 pcs. Check the "
                             "result and update again."));
    EXPECT_EQ(scene->text(QStringLiteral("manageStockCurrent")), QStringLiteral("37 pcs"));
    EXPECT_EQ(scene->text(QStringLiteral("manageStockPreview")),
              QStringLiteral("Stock after update: 47 pcs"));
    EXPECT_EQ(store().get(QStringLiteral("products"), QStringLiteral("2"))->value(u"currentStock"),
              37);

    // The second update finds the stock the sheet now shows and saves 47. Adding to the old figure
    // would have given 50 and lost the sale.
    click(QStringLiteral("manageStockUpdate"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("stockSummaryCurrent"),
                                QStringLiteral("Current Stock: 47 PIECE")));
    EXPECT_EQ(store().get(QStringLiteral("products"), QStringLiteral("2"))->value(u"currentStock"),
              47);
}
