// The Products tab driven like a user would, through the root view and the router, against the
// in-process stand-in's 35-product demo shop: search, stock filter, sort, paging to the end,
// pull to refresh, and printing a label to the capture device.
#include "core/di/injection_container.h"
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/services/printer/escpos_decoder.h"
#include "core/session/auth_status_cubit.h"
#include "core/widgets/app_snackbar.h"
#include "feature_registrations.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/bluetooth/bluetooth_platform.h"
#include "platform/state/list_load.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QJsonObject>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes the session through the pointer only when the login succeeds; a failure leaves it empty
// for the caller to check. The target has to live until the coroutine ends, which SetUp ensures by
// waiting for it.
QCoro::Task<void> signInOwnerInto(std::optional<UserSession> *result)
{
    LoginRequestModel request{.identifier = QStringLiteral("9876543210"),
                              .password = QStringLiteral("Demo@1234")};
    const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
    if (answer.isRight())
        *result = answer.rightValue();
}

// Each test starts on the Products tab with the first 20 rows loaded and the page at rest. SetUp
// gets there in the app's own order: the view first, then the login, the dashboard and the push of
// the tab. The helpers read the grid's model directly, so rows count even when no card has been
// made for them.
class ProductsTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is set before the printer services are registered, so that they find the
        // capture file when they look for a device.
        qputenv(kPrinterCaptureEnvironmentVariable, captureFile.toUtf8());
        configurePrinterDI();
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           1280, 720);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        std::optional<UserSession> session;
        QCoro::waitFor(signInOwnerInto(&session));
        ASSERT_TRUE(session);
        // The login call alone moves nothing on screen. Handing its session over here is what
        // takes the router to the dashboard, and only then is the tab pushed.
        env.session().loginCompleted(*session);
        ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));
        env.router().push(QStringLiteral("/products"));
        ASSERT_TRUE(TestWait::until([&] { return rowCount() == 20; }))
            << scene->warnings().toStdString();
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    void TearDown() override
    {
        // Loads a step started end against this test's stand-in, not the next one's: a pending
        // search or filter has fired by now.
        TestWait::quietWindow(SearchTextCubit::debounceMs);
        // This has to run before the scene is reset, because listingIdle() reads the state from
        // the page inside it.
        EXPECT_TRUE(TestWait::until([&] { return listingIdle(); }));
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
        scene.reset();
        // The variable belongs to the whole process, so it is removed to keep the next test from
        // inheriting this one's file.
        qunsetenv(kPrinterCaptureEnvironmentVariable);
    }

    // Searches from the end, so when several items of one name are visible the last one found
    // wins. Items that are hidden or no longer in a window are passed over; null means none is
    // left.
    QQuickItem *shown(const QString &objectName) const
    {
        const auto all = scene->findAll(objectName);
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if ((*it)->isVisible() && (*it)->window())
                return *it;
        }
        return nullptr;
    }

    void click(const QString &objectName) const
    {
        ASSERT_TRUE(TestWait::until([&] { return shown(objectName) != nullptr; }))
            << objectName.toStdString();
        // A toast may lie over the item and would take the click in its place.
        if (auto *toast = AppSnackbar::instance().current())
            toast->dismiss(false);
        scene->click(shown(objectName));
    }

    // The first visible item below `root` whose name starts with `prefix`.
    static QQuickItem *firstNamed(QQuickItem *root, const QString &prefix)
    {
        if (!root)
            return nullptr;
        // Goes depth first and tests each child before what lies below it. The root itself is
        // never a match, and the children of a hidden or differently named item are still
        // searched.
        for (QQuickItem *child : root->childItems()) {
            if (child->isVisible() && child->objectName().startsWith(prefix))
                return child;
            if (QQuickItem *found = firstNamed(child, prefix))
                return found;
        }
        return nullptr;
    }

    QQuickItem *grid() const { return shown(QStringLiteral("productsGrid")); }
    QAbstractItemModel *rows() const
    {
        return grid() ? grid()->property("model").value<QAbstractItemModel *>() : nullptr;
    }
    // Returns -1 while there is no grid or model, which keeps that apart from an empty list with 0
    // rows. Waits for a row count can therefore poll safely while the page is still being built.
    int rowCount() const { return rows() ? rows()->rowCount() : -1; }
    bool listingIdle() const
    {
        const QObject *listing =
            scene->find(QStringLiteral("productsPage"))->property("listing").value<QObject *>();
        return listing->property("loading").toInt() == ListLoad::None;
    }

    // A role of every shown row, in order.
    QStringList column(const QByteArray &role) const
    {
        QStringList values;
        QAbstractItemModel *model = rows();
        // The model maps role numbers to names, so key() looks the number up from the name. The
        // grid has to be on screen, and numbers come back as text, which is why the price check
        // converts them again.
        const int roleNumber = model->roleNames().key(role);
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, 0).data(roleNumber).toString());
        return values;
    }

    // The tab's page requests (the dashboard behind it reads products too).
    QList<DevRequest> productListRequests()
    {
        // The limit of 20 tells the tab's own page requests from other reads of the same path.
        QList<DevRequest> matching;
        for (const DevRequest &request : env.server().server().requestLog()) {
            if (request.path == QStringLiteral("/products") &&
                request.queryValue(QStringLiteral("limit")) == QStringLiteral("20"))
                matching.append(request);
        }
        return matching;
    }

    QString lastQuery()
    {
        const auto requests = productListRequests();
        return requests.isEmpty() ? QString() : requests.constLast().query.toString();
    }

    DemoStore &store() { return env.server().store(); }

    // The order of these members matters: captureFile is built from dir, and the scene, declared
    // last, is destroyed before the environment.
    QTemporaryDir dir;
    QString captureFile = dir.filePath(QStringLiteral("labels.bin"));
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(ProductsTabTest, SearchNarrowsTheCardsAndClearingBringsThemBack)
{
    click(QStringLiteral("productSearchField"));
    // The byte array holds just the seven letters; looping over a plain string literal would also
    // send its closing null character as a key.
    for (const char letter : QByteArrayLiteral("basmati"))
        QTest::keyClick(scene->window(), letter);
    ASSERT_TRUE(TestWait::until([&] { return rowCount() == 1; }))
        << column("name").join(u',').toStdString() << lastQuery().toStdString();
    EXPECT_EQ(column("name"), QStringList{QStringLiteral("Basmati Rice 1 kg")});
    EXPECT_TRUE(lastQuery().contains(QStringLiteral("search=basmati")));

    click(QStringLiteral("productSearchClear"));
    ASSERT_TRUE(TestWait::until([&] { return rowCount() == 20; }));
}

TEST_F(ProductsTabTest, StockFilterAndSortReloadFromTheService)
{
    click(QStringLiteral("productStockSegment_outOfStock"));
    ASSERT_TRUE(TestWait::until([&] { return lastQuery().contains("filter=out_of_stock"); }));
    // The request is logged before its rows arrive, so the rows need a wait of their own. It ends
    // when no row is "in" any more; the loop below then also rules out any other level than "out".
    ASSERT_TRUE(TestWait::until(
        [&] { return rowCount() > 0 && !column("stockLevel").contains(QStringLiteral("in")); }));
    for (const QString &level : column("stockLevel"))
        EXPECT_EQ(level, QStringLiteral("out"));
    // The sort sheet says that a stock filter lists in its own order.
    click(QStringLiteral("productSortButton"));
    ASSERT_TRUE(TestWait::until([&] { return shown(QStringLiteral("productSortOption_name")); }));
    const QQuickItem *note = shown(QStringLiteral("productSortStockFilterNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(),
              AppLocalizations::tr(QStringLiteral("products_sort_stock_filter_note")));
    // A click near the window's corner lands outside the sheet and closes it without choosing an
    // order.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("productSortOption_name")); }));

    click(QStringLiteral("productStockSegment_all"));
    click(QStringLiteral("productSortButton"));
    // Wait until the sheet has risen fully.
    ASSERT_TRUE(TestWait::until([&] {
        // The sheet slides up from below, so an option can be visible while still under the
        // window's edge. Its lower edge is compared with the window's height, since a click during
        // the slide could miss.
        const QQuickItem *option = shown(QStringLiteral("productSortOption_stockDesc"));
        return option &&
               option->mapToScene(QPointF(0, option->height())).y() <= scene->window()->height();
    }));
    EXPECT_EQ(shown(QStringLiteral("productSortStockFilterNote")), nullptr);
    click(QStringLiteral("productSortOption_priceDesc"));
    ASSERT_TRUE(TestWait::until([&] { return lastQuery().contains("filter=price_desc"); }));
    ASSERT_TRUE(TestWait::until([&] { return rowCount() == 20; }));
    // The unsorted list also had 20 rows, so the row count alone can't tell that the sorted ones
    // have arrived. Each price must be no higher than the one before: 90, 62, 62 passes and 62, 90
    // does not.
    ASSERT_TRUE(TestWait::until([&] {
        const QStringList prices = column("price");
        for (int i = 1; i < prices.size(); ++i) {
            if (prices.at(i - 1).toInt() < prices.at(i).toInt())
                return false;
        }
        return true;
    }));
    EXPECT_EQ(shown(QStringLiteral("productSortOption_name")), nullptr);
}

TEST_F(ProductsTabTest, ScrollingToTheEndLoadsEveryPageOnce)
{
    // The demo owner's shop lists 30 products: two pages of 20.
    ASSERT_TRUE(TestWait::until([&] {
        // Repeated on each poll, because new rows make the grid longer and its old end is then no
        // longer the end.
        QMetaObject::invokeMethod(grid(), "positionViewAtEnd");
        return rowCount() == 30;
    })) << rowCount();
    // Goes to the end once more with all the rows loaded and gives a needless third request time
    // to show up. The page list below would then no longer be just 1 and 2.
    QMetaObject::invokeMethod(grid(), "positionViewAtEnd");
    TestWait::quietWindow();
    QStringList ids = column("productId");
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 30);
    QStringList pages;
    for (const DevRequest &request : productListRequests())
        pages.append(request.queryValue(QStringLiteral("page")));
    EXPECT_EQ(pages, (QStringList{"1", "2"}));
}

TEST_F(ProductsTabTest, PullingDownShowsWhatChangedOnTheService)
{
    // Rows that arrive while the grid is pulled move it back to its top, and the pull would end
    // short of a reload: the grid may still be asking for the second page. Both pages first.
    ASSERT_TRUE(TestWait::until([&] {
        QMetaObject::invokeMethod(grid(), "positionViewAtEnd");
        return rowCount() == 30 && listingIdle();
    })) << rowCount();
    const QString firstId = column("productId").constFirst();
    // The name changes only in the store and the app is not told, so the new name can reach the
    // grid only through the reload that the pull starts.
    store().update(QStringLiteral("products"), firstId,
                   {{QStringLiteral("name"), QStringLiteral("Aloo Bhujia Party Pack")}});
    scene->pullDown(QStringLiteral("productsGrid"));
    ASSERT_TRUE(TestWait::until(
        [&] { return column("name").contains(QStringLiteral("Aloo Bhujia Party Pack")); }));
}

TEST_F(ProductsTabTest, PrintingALabelConnectsThePrinterAndSendsTheLabel)
{
    // Makes sure that product 2 is among the rows already loaded; otherwise the wait for its card
    // below could not succeed.
    const int row = column("productId").indexOf(QStringLiteral("2"));
    ASSERT_GE(row, 0);
    const QJsonObject product = *store().get(QStringLiteral("products"), QStringLiteral("2"));
    const QString barcode = product.value(u"barcode").toString();
    ASSERT_FALSE(barcode.isEmpty());

    // The row can be in the model a frame before the grid has made its card.
    ASSERT_TRUE(TestWait::until([&] { return shown(QStringLiteral("productCard_2")) != nullptr; }));
    QQuickItem *card = shown(QStringLiteral("productCard_2"));
    QQuickItem *print = nullptr;
    // The print buttons of all cards share one name, so the right one is found by being inside
    // this product's card.
    for (QQuickItem *button : scene->findAll(QStringLiteral("productPrintButton"))) {
        if (card->isAncestorOf(button))
            print = button;
    }
    ASSERT_NE(print, nullptr);
    scene->click(print);

    // No printer yet: the picker lists the capture device; connecting it prints.
    ASSERT_TRUE(TestWait::until([&] { return shown(QStringLiteral("printerPickerList")); }));
    QQuickItem *tile = nullptr;
    // The condition assigns the tile as it polls, so once the wait succeeds the pointer holds the
    // first printer listed.
    ASSERT_TRUE(TestWait::until(
        [&] { return (tile = firstNamed(shown("printerPickerList"), "printerTile_")); }));
    scene->click(tile);
    click(QStringLiteral("printerPickerConnect"));
    ASSERT_TRUE(TestWait::until([&] {
        return AuthUiEnvironment::currentToast() == "Label sent to printer successfully";
    })) << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_FALSE(print->property("busy").toBool());

    // The file is read only after the success toast, when the label has been sent.
    QFile capture(captureFile);
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
    const EscPosDocument printed = decodeEscPos(capture.readAll());
    const QString text = printed.textLines().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Basmati Rice 1 kg"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AK1-0002"))) << text.toStdString();
    const auto codes = printed.blocksOf(EscPosBlock::Kind::barcode);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.constFirst().barcodeSystem, 2); // EAN-13
    // EAN-13 data may be sent as 12 digits, with the printer adding the check digit, or as all 13.
    // Comparing the start of the stored barcode accepts both.
    EXPECT_TRUE(barcode.startsWith(QString::fromLatin1(codes.constFirst().data)))
        << codes.constFirst().data.toStdString();
}
