// The sale tab driven by clicks at three window sizes (wide, landscape, compact), signed in as the
// demo owner against the in-process stand-in service, with a scripted Bluetooth printer whose
// link also carries the scale: add, weigh, step, hold, resume, and a sale settled each way, each
// booked once at the stand-in and printed as a receipt that reads back to the sale.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "core/network/api_service.h"
#include "core/network/short_post_timeout.h"
#include "core/router/app_router.h"
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "core/storage/shared_pref.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/testing/printer_rig.h"
#include "envelope.h"
#include "feature_registrations.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/models/sale_record_codec.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_screen.h"
#include "features/pos/presentation/screen/sale_close_guard.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "features/receipt_settings/presentation/preview/receipt_paper_item.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/scripted_bluetooth_inquiry.h"
#include "platform/testing/scripted_bluetooth_socket_api.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString basmatiId = QStringLiteral("2");  // 138.10 a piece, 5 % GST
const QString toorDalId = QStringLiteral("7");  // 160 a kilogram, no GST
const QString oilId = QStringLiteral("11");     // sold by the litre, whole litres typed
const QString customerId = QStringLiteral("1"); // Neha Kulkarni

// A test's name for its window's size: "1280x720".
std::string sizeName(const ::testing::TestParamInfo<QSize> &info)
{
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

QCoro::Task<void> runToEnd(QCoro::Task<void> task, bool *ended)
{
    co_await std::move(task);
    *ended = true;
}

class SaleScreenFlows : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        // Held orders and the stored cart live in the preferences file, which the environment
        // has just emptied and opened: the sale store reads and writes that opened file.
        // The shop prints a receipt after every sale and weighs on the scale of its printer.
        env.server().server().addRoute(HttpMethod::Get, QStringLiteral("/shops/<id>/settings"),
                                       [this](const DevRequest &) {
                                           if (settingsUnreachable)
                                               return Envelope::error(503, QStringLiteral("Down"));
                                           return Envelope::ok(shopSettings);
                                       });
        prepareShop();
        const std::shared_ptr<PrinterServiceImpl> printer = printerRig().service;
        ServiceRegistry::instance().registerSingleton<PrinterService>(
            [printer] { return printer; });

        bool connected = false;
        auto connecting = runToEnd(printer->connect({QStringLiteral("Counter"),
                                                     QStringLiteral("00:11:22:33:44:55"), true}),
                                   &connected);
        ASSERT_TRUE(TestWait::until([&] { return connected; }));

        ASSERT_TRUE(signIn());
        env.router().go(QStringLiteral("/dashboard?tab=pos"));

        const QSize size = GetParam();
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           size.width(), size.height());
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(waitShown(card(basmatiId))) << scene->warnings().toStdString();
        // The categories take the shop's selling order a moment after the first page.
        ASSERT_TRUE(TestWait::until([&] {
            for (const DevRequest &request : env.server().server().requestLog()) {
                if (request.path.endsWith(QStringLiteral("/category-stats")))
                    return true;
            }
            return false;
        }));
    }

    void TearDown() override
    {
        if (scene) {
            EXPECT_TRUE(viewWarnings().isEmpty()) << viewWarnings().toStdString();
        }
        scene.reset();
        // The next test starts without this one's held orders.
        QFile::remove(AppPaths::preferencesFile());
    }

    QString viewWarnings() const
    {
        QStringList lines = scene->warnings().split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf(
            [](const QString &line) { return !line.contains(u"qml", Qt::CaseInsensitive); });
        return lines.join(u'\n');
    }

    static QString card(const QString &productId)
    {
        return QStringLiteral("posProductCard_") + productId;
    }

    bool compact() const { return GetParam().width() < 600; }

    QQuickItem *shown(const QString &objectName) const
    {
        const auto all = scene->findAll(objectName);
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if ((*it)->isVisible() && (*it)->window() && (*it)->width() > 0)
                return *it;
        }
        return nullptr;
    }

    // The object name of the first shown item whose name starts with the prefix.
    QString shownStartingWith(const QString &prefix) const
    {
        QString found;
        const std::function<bool(QQuickItem *)> search = [&](QQuickItem *item) {
            if (item->objectName().startsWith(prefix) && item->isVisible()) {
                found = item->objectName();
                return true;
            }
            const auto children = item->childItems();
            return std::any_of(children.begin(), children.end(), search);
        };
        (void)TestWait::until([&] { return search(scene->window()->contentItem()); });
        return found;
    }

    bool waitShown(const QString &objectName) const
    {
        revealTile(objectName);
        return TestWait::until([&] { return shown(objectName) != nullptr; });
    }

    // Scrolls every list or flickable that holds the item, the innermost first, until the item
    // is inside each: a chip row inside a scrolling sheet needs both. False when one moved.
    static bool scrollIntoView(QQuickItem *item)
    {
        bool inView = true;
        for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (!parent->inherits("QQuickFlickable"))
                continue;
            auto *content = parent->property("contentItem").value<QQuickItem *>();
            const QRectF area = item->mapRectToItem(content, item->boundingRect());
            inView &= scrollAxis(parent, "contentY", "originY", "contentHeight", area.top(),
                                 area.bottom(), parent->height());
            inView &= scrollAxis(parent, "contentX", "originX", "contentWidth", area.left(),
                                 area.right(), parent->width());
        }
        return inView;
    }

    // Moves a flickable along one axis so that [start, end] of its content shows, within bounds.
    // False when it moved.
    static bool scrollAxis(QQuickItem *flickable, const char *position, const char *origin,
                           const char *extent, double start, double end, double viewSize)
    {
        const double view = flickable->property(position).toDouble();
        if (start >= view && end <= view + viewSize)
            return true;
        const double first = flickable->property(origin).toDouble();
        const double last =
            std::max(first, first + flickable->property(extent).toDouble() - viewSize);
        const double target = std::clamp(start - 8, first, last);
        flickable->setProperty(position, target);
        return target == view;
    }

    // The grid makes a product's tile only while its row is near the view: moves the grid to
    // the row that holds the product a tile's object name names.
    void revealTile(const QString &objectName) const
    {
        const QString prefix = card(QString());
        QQuickItem *grid = shown(QStringLiteral("posProductGrid"));
        if (!objectName.startsWith(prefix) || shown(objectName) || !grid)
            return;
        const auto *rows = grid->property("model").value<QAbstractItemModel *>();
        if (!rows)
            return;
        const int productsRole = rows->roleNames().key("products");
        const QString productId = objectName.mid(prefix.size());
        const auto holdsProduct = [&](const QVariant &tile) {
            return tile.toMap().value(QStringLiteral("productId")).toString() == productId;
        };
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QVariantList tiles = rows->data(rows->index(row, 0), productsRole).toList();
            if (std::any_of(tiles.cbegin(), tiles.cend(), holdsProduct)) {
                constexpr int containMode = 4; // ListView.Contain
                QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, row),
                                          Q_ARG(int, containMode));
                return;
            }
        }
    }

    void click(const QString &objectName) const
    {
        ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
        // A sheet that has just opened may still be laying out its content, and the grid takes
        // new rows when the side panel narrows it, which can move the item out of view again:
        // scroll until it stays in view.
        (void)TestWait::until([&] {
            QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs());
            revealTile(objectName);
            QQuickItem *item = shown(objectName);
            return item && scrollIntoView(item);
        });
        scene->click(objectName);
    }

    QString text(const QString &objectName) const
    {
        const QQuickItem *item = shown(objectName);
        return item ? item->property("text").toString() : QString();
    }

    // A scanner's burst: the code's characters and Enter, one right after the other, as the
    // window takes them when they arrive together.
    void scan(const QString &code) const
    {
        const auto press = [&](int key, const QString &text) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(scene->window(), &event);
            }
        };
        for (const QChar c : code)
            press(c.unicode(), QString(c));
        press(Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }

    // Replaces a field's text by typing.
    void typeInto(const QString &objectName, const QString &value) const
    {
        ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
        QQuickItem *field = shown(objectName);
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        QTest::keyClick(scene->window(), Qt::Key_Backspace);
        for (const QChar c : value)
            QTest::keyClick(scene->window(), c.toLatin1());
        // Keys typed in a burst reach the field once it is clear that no scan follows.
        EXPECT_TRUE(TestWait::until([&] { return text(objectName) == value; }))
            << objectName.toStdString();
    }

    // With QUILLO_SALE_SHOTS set to a folder, the window is saved there as NAME-WxH.png.
    void snapshot(const char *name) const
    {
        const QString folder = qEnvironmentVariable("QUILLO_SALE_SHOTS");
        if (folder.isEmpty())
            return;
        const QSize size = GetParam();
        scene->window()->grabWindow().save(QStringLiteral("%1/%2-%3x%4.png")
                                               .arg(folder, QString::fromLatin1(name))
                                               .arg(size.width())
                                               .arg(size.height()));
    }

    // With QUILLO_SALE_SHOTS set, snapshot() in the light and the dark theme, in English and
    // Hindi, back to light and English after.
    void snapshotEachLook(const char *name) const
    {
        if (qEnvironmentVariableIsEmpty("QUILLO_SALE_SHOTS"))
            return;
        auto *theme =
            scene->find(QStringLiteral("quilloApp"))->property("appTheme").value<QObject *>();
        LanguageCubit language;
        AppLanguage::instance().follow(&language);
        for (const char *mode : {"light", "dark"}) {
            QMetaObject::invokeMethod(theme, "setThemeMode",
                                      Q_ARG(QString, QString::fromLatin1(mode)));
            for (const char *code : {"en", "hi"}) {
                language.setLanguage(QString::fromLatin1(code));
                (void)TestWait::until(
                    [&] { return AppLanguage::currentCode() == QLatin1String(code); });
                TestWait::quietWindow(); // the theme's change of colours has ended
                snapshot(QStringLiteral("%1-%2-%3")
                             .arg(QString::fromLatin1(name), QString::fromLatin1(mode),
                                  QString::fromLatin1(code))
                             .toLatin1()
                             .constData());
            }
        }
        QMetaObject::invokeMethod(theme, "setThemeMode", Q_ARG(QString, QStringLiteral("light")));
        AppLanguage::instance().follow(nullptr);
    }

    const PosCartState &cart() const { return sl<PosCartCubit>()->state(); }

    QString lineOf(const QString &productId) const
    {
        for (const CartItem &item : cart().items) {
            if (item.product.id == productId)
                return item.id;
        }
        return {};
    }

    qsizetype bookedOrders() { return env.server().store().list(QStringLiteral("orders")).size(); }

    // Opens the cart lines: the side panel shows them; the compact layout's sheet opens.
    void showCartLines()
    {
        if (!compact())
            return;
        if (!cart().isSheetExpanded)
            click(QStringLiteral("posCartSummaryExpand"));
        ASSERT_TRUE(TestWait::until([&] { return cart().isSheetExpanded; }));
    }

    void openCheckout()
    {
        if (compact()) {
            if (cart().isSheetExpanded) {
                click(QStringLiteral("posCartMinimize"));
                ASSERT_TRUE(TestWait::until([&] { return !cart().isSheetExpanded; }));
            }
            click(QStringLiteral("posSummaryPay"));
        } else {
            click(QStringLiteral("posProceedToPay"));
            ASSERT_TRUE(TestWait::until(
                [&] { return cart().sidePanelView == PosSidePanelView::checkout; }));
        }
        ASSERT_TRUE(waitShown(QStringLiteral("posConfirmCheckout")));
    }

    // Confirms and waits for the order to be booked, the cart to clear and the receipt to be
    // printed; answers the text lines the printer received for this sale.
    QString confirmAndReadReceipt()
    {
        try {
            return decodeEscPos(confirmAndReadPrinted()).textLines().join(u'\n');
        } catch (const EscPosDecodeError &error) {
            ADD_FAILURE() << error.what();
            return {};
        }
    }

    // As confirmAndReadReceipt, answering the bytes the printer received.
    QByteArray confirmAndReadPrinted()
    {
        const qsizetype ordersBefore = bookedOrders();
        const qsizetype printedBefore = device->written().size();
        click(QStringLiteral("posConfirmCheckout"));
        EXPECT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
        EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
        // The whole receipt, up to its cut, and no second order.
        EXPECT_TRUE(TestWait::until([&] {
            return device->written().mid(printedBefore).contains(QByteArray::fromHex("1D5600")) &&
                   !shown(QStringLiteral("posConfirmCheckout"));
        }));
        TestWait::quietWindow();
        EXPECT_EQ(bookedOrders(), ordersBefore + 1);
        return device->written().mid(printedBefore);
    }

    QJsonObject lastOrder()
    {
        const QJsonArray orders = env.server().store().list(QStringLiteral("orders"));
        return orders.last().toObject();
    }

    // The unprinted receipts the device holds for the scope, as a restart reads them.
    static QList<BookedSale> unprintedOnDisk(const SaleScope &scope)
    {
        PosLocalDataSource restarted([]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(AppPaths::preferencesFile());
        });
        QCoro::waitFor(restarted.init());
        return restarted.loadUnprintedReceipts(scope);
    }

    void addBasmati()
    {
        click(card(basmatiId));
        ASSERT_TRUE(TestWait::until([&] { return !lineOf(basmatiId).isEmpty(); }));
    }

    // Changes to the stand-in's shop before the sale tab opens.
    virtual void prepareShop() {}
    // The printer the sale screen prints to: by default the scripted device.
    virtual PrinterRig &printerRig() { return rig; }
    virtual bool signIn() { return env.signInDemoOwner(); }

    QJsonObject shopSettings{
        {QStringLiteral("autoPrintDigital"), true},
        {QStringLiteral("printerConnection"), QStringLiteral("bluetooth")},
        {QStringLiteral("automaticWeight"), true},
        {QStringLiteral("printCopies"), 1},
        {QStringLiteral("showCustomerOnInvoice"), true},
    };
    bool settingsUnreachable = false; // the settings call answers 503
    AuthUiEnvironment env;
    QTemporaryDir dir;
    std::shared_ptr<ScriptedBluetoothSocketApi> device =
        std::make_shared<ScriptedBluetoothSocketApi>();
    std::shared_ptr<ScriptedBluetoothInquiry> inquiry =
        std::make_shared<ScriptedBluetoothInquiry>();
    PrinterRig rig{{device, inquiry}, dir.filePath(QStringLiteral("socket.tmp"))};
    AnimationsOff animations; // the side panel and the sheets rest where they go at once
    std::unique_ptr<KitScene> scene;
};

TEST_P(SaleScreenFlows, AddWeighStepHoldResumeAndSellWithEachSettlement)
{
    // Add: a counted product goes into the cart at once.
    addBasmati();

    // Weigh: the scale's weight is the quantity until the seller changes it by hand.
    click(card(toorDalId));
    ASSERT_TRUE(waitShown(QStringLiteral("posQuantityField")));
    snapshot("weigh");
    ASSERT_TRUE(TestWait::until([&] {
        device->pushIncoming(QByteArrayLiteral("1.250\r\n"));
        return text(QStringLiteral("posQuantityField")) == QStringLiteral("1.250");
    }));
    click(QStringLiteral("posQuantityPlus"));
    ASSERT_TRUE(TestWait::until(
        [&] { return text(QStringLiteral("posQuantityField")) == QStringLiteral("1.275"); }));
    device->pushIncoming(QByteArrayLiteral("2.000\r\n"));
    TestWait::quietWindow();
    EXPECT_EQ(text(QStringLiteral("posQuantityField")), QStringLiteral("1.275"));
    click(QStringLiteral("posQuantityConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(toorDalId).isEmpty(); }));
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(toorDalId), 1.275);

    // Step: plus on the counted line.
    showCartLines();
    snapshot("cart");
    click(QStringLiteral("posCartPlus_") + lineOf(basmatiId));
    ASSERT_TRUE(TestWait::until([&] { return cart().quantityForProduct(basmatiId) == 2; }));

    // Hold, then resume from the held orders screen.
    const int heldBefore = cart().orderCounts.heldCount;
    click(QStringLiteral("posHoldOrder"));
    ASSERT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    ASSERT_TRUE(TestWait::until([&] { return cart().orderCounts.heldCount == heldBefore + 1; }));
    click(QStringLiteral("posHeldOrders"));
    ASSERT_TRUE(waitShown(QStringLiteral("heldOrdersPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    snapshot("held");
    const QString resumeButton = shownStartingWith(QStringLiteral("heldResume_"));
    ASSERT_FALSE(resumeButton.isEmpty());
    click(resumeButton);
    ASSERT_TRUE(TestWait::until([&] { return cart().items.size() == 2; }));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("heldOrdersPage")); }));
    ASSERT_TRUE(waitShown(card(basmatiId)));
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(basmatiId), 2);
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(toorDalId), 1.275);

    // Round-off: 2 × 138.10 + 5 % GST + 1.275 kg × 160 = 494.01, 494 taken.
    openCheckout();
    snapshot("checkout");
    EXPECT_EQ(shown(QStringLiteral("posSettlementBadge"))->property("text").toString(),
              QStringLiteral("Round off · -₹0.01"));
    QString receipt = confirmAndReadReceipt();
    // Names too long to share a row with the quantity and amount on 58 mm paper take their own.
    EXPECT_TRUE(receipt.contains(QStringLiteral("Basmati Rice 1 kg\n x 2 PIECE")))
        << receipt.toStdString();
    EXPECT_TRUE(
        receipt.contains(QStringLiteral("Toor Dal (loose)\n x 1.275 KG              Rs. 204")))
        << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Round Off              Rs. -0.01")))
        << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("TOTAL                    Rs. 494")))
        << receipt.toStdString();
    EXPECT_EQ(cart().orderCounts.heldCount, heldBefore);

    // Discount: 145.01 billed, 140 taken from a walk-in customer.
    addBasmati();
    openCheckout();
    typeInto(QStringLiteral("posAmountReceived"), QStringLiteral("140"));
    EXPECT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")) == QStringLiteral("Discount · ₹5.00");
    })) << text(QStringLiteral("posSettlementBadge")).toStdString();
    receipt = confirmAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Basmati Rice 1 kg\n x 1 PIECE")))
        << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Discount"))) << receipt.toStdString();
    EXPECT_DOUBLE_EQ(lastOrder().value(QStringLiteral("discountAmount")).toDouble(), 5);

    // Udhaar: nothing taken from a chosen customer goes on the customer's account.
    addBasmati();
    openCheckout();
    click(QStringLiteral("posCustomerPicker"));
    click(QStringLiteral("posCustomerRow_") + customerId);
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posCustomerName")) == QStringLiteral("Neha Kulkarni");
    }));
    typeInto(QStringLiteral("posAmountReceived"), QStringLiteral("0"));
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")) == QStringLiteral("Udhaar · ₹145.00");
    })) << text(QStringLiteral("posSettlementBadge")).toStdString();
    receipt = confirmAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Neha Kulkarni"))) << receipt.toStdString();

    // Change: 500 taken for 145.
    addBasmati();
    openCheckout();
    click(QStringLiteral("posQuickAmount_500"));
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")).contains(QStringLiteral("355"));
    })) << text(QStringLiteral("posSettlementBadge")).toStdString();
    receipt = confirmAndReadReceipt();
    EXPECT_TRUE(receipt.contains(QStringLiteral("145"))) << receipt.toStdString();
}

// A sale whose order got no answer may be booked: the checkout says so and offers to send it
// again as it was; the seller can look at the order list and come back to it, and only after
// saying it was not booked may the sale change.
TEST_P(SaleScreenFlows, AnUnansweredSaleIsPossiblyBookedUntilTheSellerSaysItWasNot)
{
    sl<ApiService>()->client()->addInterceptor(
        std::make_shared<ShortPostTimeout>(QStringLiteral("/orders")));
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 2000, .holdAnswer = true});
    addBasmati();
    openCheckout();
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(waitShown(QStringLiteral("posUnansweredNotice")));
    snapshot("unanswered");
    EXPECT_EQ(bookedOrders(), 1);
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(basmatiId), 1);

    click(QStringLiteral("posCheckOrderList"));
    ASSERT_TRUE(waitShown(QStringLiteral("invoicesPage")));
    env.router().pop();
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("invoicesPage")); }));
    if (!shown(QStringLiteral("posConfirmCheckout")))
        openCheckout();
    ASSERT_TRUE(waitShown(QStringLiteral("posUnansweredNotice")));

    click(QStringLiteral("posNotBooked"));
    click(QStringLiteral("posNotBookedDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posUnansweredNotice")); }));
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(basmatiId), 1) << "the lines stay for the sale";
    EXPECT_EQ(bookedOrders(), 1);
}

// A possibly booked sale whose stored order no longer reads as it was sent (other details under
// its key): the service refuses the key, which says the earlier attempt booked the sale. The
// seller is told so in the language shown, the sold lines leave the cart, no second sale is
// booked, and the catalogue is read again.
class EarlierAttempt : public SaleScreenFlows
{
};

TEST_P(EarlierAttempt, AResentSaleWithOtherDetailsIsToldAsBookedByTheEarlierAttempt)
{
    language_test_support::inEachLanguage([&](const QString &code) {
        addBasmati();
        openCheckout();
        const qsizetype ordersBefore = bookedOrders();
        env.server().server().injectFault(QStringLiteral("/orders"),
                                          Fault{.status = 504, .holdAnswer = true});
        click(QStringLiteral("posConfirmCheckout"));
        ASSERT_TRUE(TestWait::until([&] { return cart().unansweredOrder.has_value(); }));
        ASSERT_EQ(bookedOrders(), ordersBefore + 1);
        PosCheckoutRequest changed = *cart().unansweredOrder->sent;
        changed.amountReceived += 5;
        ASSERT_TRUE(
            QCoro::waitFor(sl<PosLocalDataSource>()->saveUnansweredOrder(cart().scope, changed)));
        QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart()); // as a restarted program reads it
        const auto catalogueReads = [&] {
            const QList<DevRequest> requests = env.server().server().requestLog();
            return std::count_if(requests.cbegin(), requests.cend(), [](const DevRequest &request) {
                return request.path == u"/products";
            });
        };
        const auto readsBefore = catalogueReads();
        if (!shown(QStringLiteral("posConfirmCheckout")))
            openCheckout();
        click(QStringLiteral("posConfirmCheckout"));
        EXPECT_TRUE(TestWait::until([&] {
            return SaleNotices::instance().last().errorMessage ==
                   AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"), code);
        })) << SaleNotices::instance().last().errorMessage.toStdString();
        EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
        EXPECT_FALSE(cart().unansweredOrder.has_value());
        EXPECT_TRUE(TestWait::until([&] { return catalogueReads() > readsBefore; }))
            << "the catalogue is read again";
        EXPECT_EQ(bookedOrders(), ordersBefore + 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Wide, EarlierAttempt, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

// Customers the service gives with figures or names past what a sale holds: a balance of ±1e308
// or of 2e12 shows no balance in the picker (never "Due ₹inf"), a 300-character name shows
// whole, and each can be sold to; the order names the customer by id.
class OutOfBoundsCustomers : public SaleScreenFlows
{
protected:
    void prepareShop() override
    {
        const auto add = [&](const QString &name, double balance) {
            const std::optional<QJsonObject> added = env.server().store().insert(
                QStringLiteral("customers"),
                QJsonObject{{QStringLiteral("shopId"), 1},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("phone"), QStringLiteral("9800000000")},
                            {QStringLiteral("creditAccount"),
                             QJsonObject{{QStringLiteral("balance"), balance}}}});
            customers.append(
                {added.value_or(QJsonObject()).value(QStringLiteral("id")).toVariant().toString(),
                 name});
        };
        add(QStringLiteral("Owes past every bound"), -1e308);
        add(QStringLiteral("Holds past every bound"), 1e308);
        add(QStringLiteral("Owes two lakh crore"), -2e12);
        add(QStringLiteral("Lakshmi Narayanan ").repeated(17).left(300), 0);
    }

    struct Listed
    {
        QString id;
        QString name;
    };
    QList<Listed> customers;
};

TEST_P(OutOfBoundsCustomers, ShowNoBalanceAndCanBeSoldTo)
{
    for (const Listed &customer : customers) {
        SCOPED_TRACE(customer.name.left(30).toStdString());
        ASSERT_FALSE(customer.id.isEmpty());
        addBasmati();
        openCheckout();
        click(QStringLiteral("posCustomerPicker"));
        const QString row = QStringLiteral("posCustomerRow_") + customer.id;
        ASSERT_TRUE(waitShown(row));
        EXPECT_EQ(shown(row)->property("dueText").toString(), QString());
        EXPECT_EQ(shown(row)->property("walletText").toString(), QString());
        click(row);
        ASSERT_TRUE(TestWait::until([&] {
            return text(QStringLiteral("posCustomerName")) == customer.name;
        })) << text(QStringLiteral("posCustomerName")).toStdString();
        (void)confirmAndReadPrinted();
        EXPECT_EQ(lastOrder().value(QStringLiteral("customerId")).toVariant().toString(),
                  customer.id);
        EXPECT_FALSE(cart().unansweredOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OutOfBoundsCustomers,
                         ::testing::Values(QSize(1280, 720), QSize(400, 800)), sizeName);

// The language switched with the sale screen open: the texts its model builds from the text
// table (the cart's GST row, a tile's "Out of stock") are in Hindi at once, and in English again
// after switching back.
class LanguageSwitch : public SaleScreenFlows
{
protected:
    // Poha has one pack left: once it is in the cart, its tile says it is out of stock.
    void prepareShop() override
    {
        ASSERT_TRUE(env.server().store().update(QStringLiteral("products"), pohaId,
                                                {{QStringLiteral("currentStock"), 1}}));
    }

    static inline const QString pohaId = QStringLiteral("3");
};

TEST_P(LanguageSwitch, TheScreensTextsFollowTheLanguage)
{
    addBasmati();
    click(card(pohaId));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(pohaId).isEmpty(); }));
    showCartLines();
    const auto gstLabel = [&] {
        const QQuickItem *row = shown(QStringLiteral("posCartGst"));
        return row ? row->property("label").toString() : QString();
    };
    const auto tileStock = [&] {
        revealTile(card(pohaId));
        const QQuickItem *tile = shown(card(pohaId));
        return tile ? tile->property("stock").toMap().value(QStringLiteral("text")).toString()
                    : QString();
    };
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        language.setLanguage(code);
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
        const QString gst = AppLocalizations::tr(QStringLiteral("pos_gst"), code) + " (5%)";
        EXPECT_TRUE(TestWait::until([&] { return gstLabel() == gst; })) << gstLabel().toStdString();
        const QString out = AppLocalizations::tr(QStringLiteral("out_of_stock"), code);
        EXPECT_TRUE(TestWait::until([&] { return tileStock() == out; }))
            << tileStock().toStdString();
    }
    AppLanguage::instance().follow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LanguageSwitch,
                         ::testing::Values(QSize(1280, 720), QSize(400, 800)), sizeName);

// The cart's sale as it was sent before a restart: paid by UPI, ₹150 received.
PosCheckoutRequest sentByUpi(const PosCartState &rungUp)
{
    return {.items = rungUp.items,
            .paymentMethod = PaymentMethod::Upi,
            .amountReceived = 150,
            .billTotal = rungUp.total(),
            .idempotencyKey = QStringLiteral("sent-before-restart")};
}

// After a restart the lines of a sale that may be booked say so where the cart shows them, and
// its checkout shows the payment it was sent with, which waits until the sale is settled.
class RestartedCart : public SaleScreenFlows
{
};

TEST_P(RestartedCart, APossiblyBookedSaleSaysSoWhereTheCartIsAndKeepsItsPayment)
{
    addBasmati();
    const PosCartState rungUp = cart();
    const PosCheckoutRequest sent = sentByUpi(rungUp);
    ASSERT_TRUE(QCoro::waitFor(sl<PosLocalDataSource>()->saveUnansweredOrder(rungUp.scope, sent)));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart()); // as the restarted program reads it
    ASSERT_TRUE(cart().unansweredOrder);

    showCartLines();
    EXPECT_TRUE(waitShown(QStringLiteral("posCartUnansweredNotice")));
    snapshotEachLook("unanswered-cart");
    openCheckout();
    ASSERT_TRUE(waitShown(QStringLiteral("posPaymentLocked")));
    EXPECT_TRUE(shown(QStringLiteral("posPaymentUpi"))->property("selected").toBool());
    EXPECT_FALSE(shown(QStringLiteral("posPaymentCash"))->isEnabled());
    snapshotEachLook("unanswered-checkout");
    click(QStringLiteral("posConfirmCheckout"));
    EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    EXPECT_EQ(lastOrder().value(QStringLiteral("paymentType")).toString(), QStringLiteral("upi"));
    EXPECT_EQ(lastOrder().value(QStringLiteral("idempotencyKey")).toString(),
              QStringLiteral("sent-before-restart"));
}

// A mark whose cart reads as empty: the cart is not shown, and the choices that free the screen
// are shown above the products instead.
TEST_P(RestartedCart, AMarkBesideAnEmptyCartStillOffersItsChoices)
{
    const PosCheckoutRequest sent{
        .items = {CartItem{
            .id = QStringLiteral("ci-gone"),
            .product = Product{.id = basmatiId, .name = "Basmati", .price = 120, .unit = "KG"},
            .quantity = 1}},
        .billTotal = 120,
        .idempotencyKey = QStringLiteral("sent-before-restart")};
    ASSERT_TRUE(QCoro::waitFor(sl<PosLocalDataSource>()->saveUnansweredOrder(cart().scope, sent)));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart());
    ASSERT_TRUE(cart().unansweredOrder && cart().isEmpty());

    ASSERT_TRUE(waitShown(QStringLiteral("posEmptyCartUnansweredNotice")));
    snapshot("unanswered-empty-cart");
    click(QStringLiteral("posNotBooked"));
    click(QStringLiteral("posNotBookedDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !cart().unansweredOrder; }));
    EXPECT_FALSE(shown(QStringLiteral("posEmptyCartUnansweredNotice")));
    addBasmati();
}

// The device's stored entry of the sale's scope under one of the sale store's keys.
QString storedKey(const char *base, const SaleScope &scope)
{
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(base), QString::fromLatin1(QUrl::toPercentEncoding(scope.userId)),
             QString::fromLatin1(QUrl::toPercentEncoding(scope.shopId)));
}

// A mark beside an empty cart that holds the order as it was sent: the notice that says it goes
// again as it was offers that retry, which books it once with its key.
TEST_P(RestartedCart, AMarkBesideAnEmptyCartOffersItsRetry)
{
    addBasmati();
    const PosCartState rungUp = cart();
    const PosCheckoutRequest sent = sentByUpi(rungUp);
    sl<PosCartCubit>()->removeItem(rungUp.items.first().id);
    ASSERT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    ASSERT_TRUE(QCoro::waitFor(sl<PosLocalDataSource>()->saveUnansweredOrder(rungUp.scope, sent)));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart());
    ASSERT_TRUE(cart().unansweredOrder && cart().isEmpty());

    ASSERT_TRUE(waitShown(QStringLiteral("posEmptyCartUnansweredNotice")));
    EXPECT_EQ(text(QStringLiteral("posUnansweredText")),
              AppLocalizations::tr(QStringLiteral("pos_order_may_be_booked")));
    snapshot("unanswered-empty-cart-retry");
    const qsizetype ordersBefore = bookedOrders();
    click(QStringLiteral("posRetryUnanswered"));
    EXPECT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
    EXPECT_EQ(lastOrder().value(QStringLiteral("idempotencyKey")).toString(),
              QStringLiteral("sent-before-restart"));
    EXPECT_EQ(lastOrder().value(QStringLiteral("paymentType")).toString(), QStringLiteral("upi"));
    EXPECT_TRUE(TestWait::until([&] { return !cart().unansweredOrder; }));
    EXPECT_TRUE(
        TestWait::until([&] { return !shown(QStringLiteral("posEmptyCartUnansweredNotice")); }));
    TestWait::quietWindow();
    EXPECT_EQ(bookedOrders(), ordersBefore + 1);
}

// A mark that does not read holds no order to send again: checkout says to check the order list,
// offers no retry "as it was" and sends nothing; beside an empty cart no retry is offered either.
TEST_P(RestartedCart, AMarkThatDoesNotReadOffersNoRetry)
{
    const QString unreadable = AppLocalizations::tr(QStringLiteral("pos_order_mark_unreadable"));
    addBasmati();
    const SaleScope scope = cart().scope;
    ASSERT_TRUE(QCoro::waitFor(SharedPref::openedStore()->setString(
        storedKey("pos_unanswered_order_v1", scope), QStringLiteral("{not json"))));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart());
    ASSERT_TRUE(cart().unansweredOrder && !cart().unansweredOrder->sent);

    showCartLines();
    openCheckout();
    ASSERT_TRUE(waitShown(QStringLiteral("posUnansweredNotice"))); // checkout's own
    EXPECT_EQ(text(QStringLiteral("posUnansweredText")), unreadable);
    EXPECT_FALSE(shown(QStringLiteral("posPaymentLocked"))) << "nothing goes again as it was sent";
    EXPECT_NE(text(QStringLiteral("posConfirmCheckout")),
              AppLocalizations::tr(QStringLiteral("pos_retry_order")));
    EXPECT_FALSE(shown(QStringLiteral("posConfirmCheckout"))->isEnabled());
    snapshot("unreadable-mark-checkout");
    const qsizetype ordersBefore = bookedOrders();
    click(QStringLiteral("posConfirmCheckout"));
    TestWait::quietWindow();
    EXPECT_EQ(bookedOrders(), ordersBefore);

    QCoro::waitFor(SharedPref::openedStore()->setStringList(storedKey("pos_active_cart_v1", scope),
                                                            QStringList()));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart());
    ASSERT_TRUE(cart().unansweredOrder && cart().isEmpty());
    ASSERT_TRUE(waitShown(QStringLiteral("posEmptyCartUnansweredNotice")));
    EXPECT_EQ(text(QStringLiteral("posUnansweredText")), unreadable);
    EXPECT_FALSE(shown(QStringLiteral("posRetryUnanswered")));
}

// A stored line of quantity 0 or -0 does not come back: the cart reads the good line alone, and
// the sale sends that line only.
TEST_P(RestartedCart, AStoredLineOfQuantityZeroDoesNotComeBack)
{
    addBasmati();
    const SaleScope scope = cart().scope;
    const CartItem good = cart().items.first();
    QStringList stored;
    for (const double quantity : {1.0, 0.0, -0.0}) {
        CartItem line = good;
        line.id = QStringLiteral("ci-%1").arg(stored.size());
        line.quantity = quantity;
        stored.append(QString::fromUtf8(SaleRecordCodec::encodeCartItem(line).toJson()));
    }
    ASSERT_TRUE(QCoro::waitFor(
        SharedPref::openedStore()->setStringList(storedKey("pos_active_cart_v1", scope), stored)));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart()); // as the restarted program reads it
    ASSERT_EQ(cart().items.size(), 1);
    EXPECT_EQ(cart().items.first().quantity, 1);

    showCartLines();
    EXPECT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posCartSubtitle")) ==
               AppLocalizations::tr(QStringLiteral("pos_cart_one_item"));
    })) << text(QStringLiteral("posCartSubtitle")).toStdString();
    openCheckout();
    (void)confirmAndReadPrinted();
    EXPECT_EQ(lastOrder().value(QStringLiteral("product")).toArray().size(), 1);
}

// A hold the device cannot keep (its bill passes what a sale can hold) says why in the language
// shown, and the cart keeps its line.
TEST_P(RestartedCart, AHoldThatCannotBeKeptSaysWhyInHindi)
{
    const Product dear{.id = QStringLiteral("dear"),
                       .name = QStringLiteral("Gold bar"),
                       .price = 10'000'000,
                       .unit = QStringLiteral("PIECE"),
                       .manageInventory = false};
    sl<PosCartCubit>()->addProduct(dear, 999'999'999);
    ASSERT_TRUE(TestWait::until([&] { return !cart().isEmpty(); }));
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    language.setLanguage(QStringLiteral("hi"));
    ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == u"hi"; }));

    showCartLines();
    click(QStringLiteral("posHoldOrder"));
    const QString why =
        AppLocalizations::tr(QStringLiteral("pos_hold_not_saved"), QStringLiteral("hi"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(why))
        << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_EQ(cart().items.size(), 1);
    AppLanguage::instance().follow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RestartedCart,
                         ::testing::Values(QSize(1280, 720), QSize(1000, 700), QSize(400, 800)),
                         sizeName);

// A booked sale's receipt that did not print: the sale screen may close while the printer picker
// asks. The receipt is on the device before the order's answer is told, a close waits until it is
// settled, and the next start offers it for printing.
class UnprintedReceipts : public SaleScreenFlows
{
};

TEST_P(UnprintedReceipts, AreKeptBeforeTheCloseGoesOnAndOfferedAfterARestart)
{
    const auto cartCubit = sl<PosCartCubit>();
    auto *screen = qobject_cast<PosSaleScreen *>(
        shown(QStringLiteral("posPage"))->property("screen").value<QObject *>());
    ASSERT_NE(screen, nullptr);
    QSignalSpy pickerAsked(screen, &PosSaleScreen::printerPickerRequested);
    addBasmati();
    openCheckout();
    const SaleScope scope = cart().scope;
    // The printer went away after checkout opened: the receipt asks for it once booked.
    QCoro::waitFor(printerRig().service->disconnect());
    std::optional<QList<BookedSale>> keptAtRelease;
    QObject::connect(cartCubit.get(), &PosCartCubit::salesOnTheirWayChanged, scene->window(), [&] {
        if (cartCubit->ordersOnTheirWay() == 0)
            keptAtRelease = unprintedOnDisk(scope);
    });
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 1000, .holdAnswer = true});
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::forSignals(pickerAsked));
    ASSERT_TRUE(keptAtRelease);
    ASSERT_EQ(keptAtRelease->size(), 1) << "a close let go now would lose the receipt";
    EXPECT_EQ(cartCubit->salesOnTheirWay(), 1) << "a close waits while the receipt is unsettled";
    const QString invoice = keptAtRelease->first().result.invoiceNumber;
    EXPECT_FALSE(invoice.isEmpty());
    EXPECT_EQ(keptAtRelease->first().sent.paymentMethod, PaymentMethod::Cash);

    // The sale screen closes while the picker asks.
    scene.reset();
    EXPECT_TRUE(TestWait::until([&] {
        return SaleNotices::instance().last().errorMessage ==
               AppLocalizations::tr(QStringLiteral("pos_receipt_not_printed"));
    }));
    EXPECT_EQ(unprintedOnDisk(scope).size(), 1);

    // The next start, with the printer back: the receipt is offered and prints.
    QCoro::waitFor(printerRig().service->connect(
        {QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55"), true}));
    QCoro::waitFor(cartCubit->loadStoredCart()); // as the restarted program reads it
    scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                       GetParam().width(), GetParam().height());
    ASSERT_TRUE(waitShown(QStringLiteral("posUnprintedReceiptNotice")));
    EXPECT_TRUE(text(QStringLiteral("posUnprintedReceiptText")).contains(invoice));
    snapshotEachLook("unprinted-receipt");
    const qsizetype printedBefore = device->written().size();
    click(QStringLiteral("posPrintUnprintedReceipt"));
    ASSERT_TRUE(TestWait::until([&] {
        return device->written().mid(printedBefore).contains(QByteArray::fromHex("1D5600"));
    }));
    QString receipt;
    try {
        receipt = decodeEscPos(device->written().mid(printedBefore)).textLines().join(u'\n');
    } catch (const EscPosDecodeError &error) {
        FAIL() << error.what();
    }
    EXPECT_TRUE(receipt.contains(invoice)) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Basmati Rice 1 kg"))) << receipt.toStdString();
    EXPECT_TRUE(
        TestWait::until([&] { return !shown(QStringLiteral("posUnprintedReceiptNotice")); }));
    EXPECT_TRUE(TestWait::until([&] { return unprintedOnDisk(scope).isEmpty(); }));
    EXPECT_EQ(bookedOrders(), 1);
}

INSTANTIATE_TEST_SUITE_P(Wide, UnprintedReceipts, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

// The lines logged while it lives that name a QML file; each is handed on as it comes.
class QmlLinesLogged
{
public:
    QmlLinesLogged()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&keep);
    }
    ~QmlLinesLogged() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(u".qml", Qt::CaseInsensitive))
            s_lines << message;
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// The sale screen closed while a booked sale's receipt fails to print (no printer, the picker
// asking): its views go without a warning. The scene's own record of warnings ends before its
// views are destroyed, so everything logged from before the scene until after it is kept.
class ClosingWhilePrinting : public SaleScreenFlows
{
protected:
    void SetUp() override
    {
        logged.emplace();
        SaleScreenFlows::SetUp();
    }
    void TearDown() override
    {
        SaleScreenFlows::TearDown();
        logged.reset();
    }

    std::optional<QmlLinesLogged> logged;
};

TEST_P(ClosingWhilePrinting, LogsNoWarning)
{
    auto *screen = qobject_cast<PosSaleScreen *>(
        shown(QStringLiteral("posPage"))->property("screen").value<QObject *>());
    ASSERT_NE(screen, nullptr);
    QSignalSpy pickerAsked(screen, &PosSaleScreen::printerPickerRequested);
    addBasmati();
    openCheckout();
    QCoro::waitFor(printerRig().service->disconnect());
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::forSignals(pickerAsked));
    scene.reset();
    EXPECT_TRUE(TestWait::until([&] {
        return SaleNotices::instance().last().errorMessage ==
               AppLocalizations::tr(QStringLiteral("pos_receipt_not_printed"));
    }));
    TestWait::quietWindow(); // the views' last deferred deletions
    EXPECT_TRUE(logged->lines().isEmpty()) << logged->lines().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClosingWhilePrinting,
                         ::testing::Values(QSize(1280, 720), QSize(400, 800)), sizeName);

// The compact layout's sheets: a quick swipe down closes them, a slow short drag does not, and a
// control scrolled below the checkout sheet's confirm bar takes its own tap.
class CompactSheets : public SaleScreenFlows
{
protected:
    // Drags from a sheet's handle straight down in steps, one frame or more apart.
    void dragDownFrom(const QString &handleName, int steps, int stepPixels, int stepMs)
    {
        ASSERT_TRUE(waitShown(handleName)) << handleName.toStdString();
        QQuickItem *handle = shown(handleName);
        const QPoint start =
            handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(scene->window(), Qt::LeftButton, {}, start);
        QPoint at = start;
        for (int step = 1; step <= steps; ++step) {
            // A finger's pace: the sheets' drag handler times the drag by the clock.
            TestWait::letTimePass(stepMs);
            at = start + QPoint(0, step * stepPixels);
            QTest::mouseMove(scene->window(), at);
        }
        QTest::mouseRelease(scene->window(), Qt::LeftButton, {}, at);
    }
    void swipeDownFrom(const QString &handleName) { dragDownFrom(handleName, 8, 20, 16); }
    void dragSlowlyFrom(const QString &handleName) { dragDownFrom(handleName, 6, 5, 60); }

    double sceneY(const QString &objectName) const
    {
        const QQuickItem *item = shown(objectName);
        return item ? item->mapToScene(QPointF(0, 0)).y() : -1;
    }
};

TEST_P(CompactSheets, AQuickSwipeDownClosesTheCartSheet)
{
    addBasmati();
    showCartLines();
    swipeDownFrom(QStringLiteral("posCartSheetHandle"));
    EXPECT_TRUE(TestWait::until([&] { return !cart().isSheetExpanded; }));
    EXPECT_TRUE(waitShown(QStringLiteral("posSummaryPay"))) << "the summary bar is back";
}

TEST_P(CompactSheets, ASlowShortDragLeavesTheCartSheetOpen)
{
    addBasmati();
    showCartLines();
    const double openY = sceneY(QStringLiteral("posCartSheet"));
    dragSlowlyFrom(QStringLiteral("posCartSheetHandle"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    EXPECT_TRUE(cart().isSheetExpanded);
    EXPECT_EQ(sceneY(QStringLiteral("posCartSheet")), openY) << "the sheet settles back";
    click(QStringLiteral("posCartPlus_") + lineOf(basmatiId));
    EXPECT_TRUE(TestWait::until([&] { return cart().quantityForProduct(basmatiId) == 2; }))
        << "the lines still take taps";
}

TEST_P(CompactSheets, AQuickSwipeDownDismissesTheCheckoutSheet)
{
    addBasmati();
    openCheckout();
    const qsizetype ordersBefore = bookedOrders();
    swipeDownFrom(QStringLiteral("posCheckoutSheetHandle"));
    EXPECT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posConfirmCheckout")); }));
    EXPECT_TRUE(waitShown(QStringLiteral("posSummaryPay"))) << "the summary bar is back";
    EXPECT_EQ(cart().quantityForProduct(basmatiId), 1) << "the cart is kept";
    EXPECT_EQ(bookedOrders(), ordersBefore) << "nothing was sold";
}

TEST_P(CompactSheets, ASlowShortDragLeavesTheCheckoutSheetOpen)
{
    addBasmati();
    openCheckout();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    const double openY = sceneY(QStringLiteral("posConfirmCheckout"));
    dragSlowlyFrom(QStringLiteral("posCheckoutSheetHandle"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    ASSERT_TRUE(shown(QStringLiteral("posConfirmCheckout"))) << "the sheet stays open";
    EXPECT_EQ(sceneY(QStringLiteral("posConfirmCheckout")), openY) << "the sheet settles back";
    typeInto(QStringLiteral("posAmountReceived"), QStringLiteral("140"));
    EXPECT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")) == QStringLiteral("Discount · ₹5.00");
    })) << "the sheet still takes input";
}

// On a short window the quick amounts start below the fold of the sheet, where the confirm bar is
// drawn: tapped as soon as the sheet opens and again once it has settled, they set the amount
// and sell nothing.
TEST_P(CompactSheets, AQuickAmountTapTakesTheAmountAndBooksNothing)
{
    addBasmati();
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "once the sheet has settled" : "right after the sheet opens");
        openCheckout();
        if (settled) {
            ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
        }
        const qsizetype ordersBefore = bookedOrders();
        click(QStringLiteral("posQuickAmount_500"));
        EXPECT_TRUE(TestWait::until([&] {
            return text(QStringLiteral("posSettlementBadge")).contains(QStringLiteral("355"));
        })) << text(QStringLiteral("posSettlementBadge")).toStdString();
        TestWait::quietWindow();
        EXPECT_EQ(bookedOrders(), ordersBefore) << "the tap sold the cart";
        EXPECT_DOUBLE_EQ(cart().quantityForProduct(basmatiId), 1);
        if (shown(QStringLiteral("posCheckoutClose")))
            click(QStringLiteral("posCheckoutClose"));
        ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posConfirmCheckout")); }));
        ASSERT_TRUE(waitShown(QStringLiteral("posSummaryPay")));
    }
}

// A line swiped towards the start is removed; the product added again shows its line closed,
// and that line swipes away too (a swipe left marked complete would not remove it).
TEST_P(SaleScreenFlows, ASwipedAwayLineComesBackClosedAndSwipesAwayAgain)
{
    const auto swipeAwayBasmati = [&] {
        addBasmati();
        showCartLines();
        const QString lineName = QStringLiteral("posCartLine_") + lineOf(basmatiId);
        ASSERT_TRUE(waitShown(lineName));
        QQuickItem *line = shown(lineName);
        const QObject *swipe = line->property("swipe").value<QObject *>();
        ASSERT_NE(swipe, nullptr);
        EXPECT_EQ(swipe->property("position").toDouble(), 0.0);
        const auto at = [&](double share) {
            return line->mapToScene(QPointF(line->width() * share, 14)).toPoint();
        };
        QTest::mousePress(scene->window(), Qt::LeftButton, {}, at(0.75));
        // A finger's pace, 16 ms a step: the swipe times the events by their own timestamps.
        for (int step = 1; step <= 13; ++step)
            QTest::mouseMove(scene->window(), at(0.75 - step * 0.05), 16);
        QTest::mouseRelease(scene->window(), Qt::LeftButton, {}, at(0.1));
        ASSERT_TRUE(TestWait::until([&] { return lineOf(basmatiId).isEmpty(); }));
    };
    swipeAwayBasmati();
    swipeAwayBasmati();
}

// A litre line stepped to 1.25 L in the cart opens its sheet at 1.250; Enter keeps that
// quantity although whole litres are what the field takes when typed.
TEST_P(SaleScreenFlows, EnterConfirmsAnEditedLinesFractionOfALitre)
{
    click(card(oilId));
    ASSERT_TRUE(waitShown(QStringLiteral("posQuantityField")));
    typeInto(QStringLiteral("posQuantityField"), QStringLiteral("1"));
    click(QStringLiteral("posQuantityConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(oilId).isEmpty(); }));
    // A litre line shows its quantity pill, not a stepper: the cart takes the step itself.
    sl<PosCartCubit>()->incrementQuantity(lineOf(oilId));
    showCartLines();
    ASSERT_TRUE(TestWait::until([&] { return cart().quantityForProduct(oilId) == 1.25; }))
        << cart().quantityForProduct(oilId);

    click(QStringLiteral("posCartWeight_") + lineOf(oilId));
    ASSERT_TRUE(TestWait::until(
        [&] { return text(QStringLiteral("posQuantityField")) == QStringLiteral("1.250"); }));
    click(QStringLiteral("posQuantityField"));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posQuantityField")); }))
        << "Enter closes the sheet";
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(oilId), 1.25);
}

// Each row of the customer picker keeps what it shows inside its padding: the name, the due and
// wallet badges and the chosen customer's check mark, at every window size.
TEST_P(SaleScreenFlows, TheCustomerPickersRowsKeepTheirBadgesInside)
{
    const QString owingId = QStringLiteral("5"); // Anjali Gupta, with a due badge
    const QString rowPrefix = QStringLiteral("posCustomerRow_");
    // What a row draws past its right padding, by class and text.
    const auto overflow = [](QQuickItem *row) {
        const double right = row->width() - row->property("rightPadding").toDouble();
        QStringList past;
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                if (child->mapRectToItem(row, child->boundingRect()).right() > right + 0.5)
                    past.append(QString::fromLatin1(child->metaObject()->className()) + u' ' +
                                child->property("text").toString());
                visit(child);
            }
        };
        visit(row->property("contentItem").value<QQuickItem *>());
        return past.join(QStringLiteral(", "));
    };
    const auto shownRows = [&] {
        QList<QQuickItem *> rows;
        const std::function<void(QQuickItem *)> search = [&](QQuickItem *item) {
            if (item->objectName().startsWith(rowPrefix) && item->isVisible())
                rows.append(item);
            for (QQuickItem *child : item->childItems())
                search(child);
        };
        search(scene->window()->contentItem());
        return rows;
    };

    addBasmati();
    openCheckout();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "the owing customer chosen" : "no customer chosen");
        click(QStringLiteral("posCustomerPicker"));
        ASSERT_TRUE(waitShown(rowPrefix + owingId));
        EXPECT_EQ(shown(QStringLiteral("posCustomerSelected_") + owingId) != nullptr, chosen);
        QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs());
        for (QQuickItem *row : shownRows()) {
            const QString past = overflow(row);
            EXPECT_TRUE(past.isEmpty())
                << row->objectName().toStdString() << ": " << past.toStdString();
        }
        click(rowPrefix + owingId);
        ASSERT_TRUE(TestWait::until([&] {
            return text(QStringLiteral("posCustomerName")) == QStringLiteral("Anjali Gupta");
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Compact, CompactSheets,
                         ::testing::Values(QSize(590, 400), QSize(400, 800)), sizeName);

INSTANTIATE_TEST_SUITE_P(Layouts, SaleScreenFlows,
                         ::testing::Values(QSize(1280, 720), QSize(1000, 700), QSize(590, 400)),
                         sizeName);

// A product with a Hindi name sold and printed on 58 mm and 80 mm paper: the name goes out as
// images of the shaped text, the rest of the receipt as text.
class HindiReceipt : public SaleScreenFlows
{
protected:
    void prepareShop() override
    {
        ASSERT_TRUE(env.server()
                        .store()
                        .update(QStringLiteral("products"), moongDalId,
                                {{QStringLiteral("name"), hindiName}})
                        .has_value());
    }

    // Sells one piece of the Hindi-named product and answers what the printer received. With
    // QUILLO_SALE_SHOTS set, the paper is also saved there as NAME.png.
    QByteArray sellAndPrint(const char *name, int paperColumns)
    {
        // Scanned: the product lies further down the grid than the first rows.
        scan(QStringLiteral("8907000000080"));
        EXPECT_TRUE(TestWait::until([&] { return !lineOf(moongDalId).isEmpty(); }));
        openCheckout();
        const QByteArray printed = confirmAndReadPrinted();
        const QString folder = qEnvironmentVariable("QUILLO_SALE_SHOTS");
        if (!folder.isEmpty())
            ReceiptPaperItem::paperImage(printed, paperColumns)
                .save(QStringLiteral("%1/%2.png").arg(folder, QLatin1StringView(name)));
        return printed;
    }

    static inline const QString moongDalId = QStringLiteral("8");
    static inline const QString hindiName = QStringLiteral("मूंग दाल (धुली) प्रीमियम 1 किलो");
};

TEST_P(HindiReceipt, PrintsTheNameAsImagesAcrossEachPaperAndTheTotalsAsText)
{
    const struct
    {
        const char *name;
        const char *paperWidth;
        const char *fontSize;
        bool settingsUnreachable;
        int columns;    // normal characters across the paper
        int lineLength; // characters of the body's size across the paper
    } papers[] = {
        {"receipt-hindi-58mm", "MM_58", "SMALL", false, 32, 32},
        {"receipt-hindi-58mm-large", "MM_58", "LARGE", false, 32, 16},
        {"receipt-hindi-80mm", "MM_80", "SMALL", false, 48, 48},
        // Without an answer the sale prints with the shop's copy cached by the last read.
        {"receipt-hindi-80mm-cached", "MM_58", "LARGE", true, 48, 48},
    };
    for (const auto &paper : papers) {
        shopSettings.insert(QStringLiteral("paperWidth"), QLatin1StringView(paper.paperWidth));
        shopSettings.insert(QStringLiteral("fontSize"), QLatin1StringView(paper.fontSize));
        settingsUnreachable = paper.settingsUnreachable;
        const QByteArray printed = sellAndPrint(paper.name, paper.columns);
        EXPECT_FALSE(printed.contains(hindiName.toUtf8())) << paper.name;
        const EscPosDocument document = decodeEscPos(printed);
        ASSERT_FALSE(document.images().isEmpty()) << paper.name;
        for (const QImage &image : document.images())
            EXPECT_EQ(image.width(), paper.columns * 12) << paper.name;
        const QStringList lines = document.textLines();
        const auto total = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(QStringLiteral("TOTAL"));
        });
        ASSERT_NE(total, lines.end()) << paper.name;
        EXPECT_EQ(total->size(), paper.lineLength) << total->toStdString();
        EXPECT_TRUE(total->endsWith(QStringLiteral(" Rs. 140"))) << total->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Wide, HindiReceipt, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

// A sale by a seller, printed through the capture device that stands in for a printer while
// the link's heartbeat runs: the captured bytes name the seller as the cashier, carry the
// shop's GST number from its business details and hold every image whole.
class SellerReceiptCapture : public HindiReceipt
{
protected:
    void prepareShop() override
    {
        HindiReceipt::prepareShop();
        shopSettings.insert(QStringLiteral("showCashierOnInvoice"), true);
        shopSettings.insert(QStringLiteral("showGstinOnInvoice"), true);
        captureRig.sockets->setHeartbeatInterval(std::chrono::milliseconds(1));
    }
    PrinterRig &printerRig() override { return captureRig; }
    bool signIn() override { return env.signInDemoSeller(); }

    QByteArray captured() const
    {
        QFile file(captureFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir captureDir;
    QString captureFile = captureDir.filePath(QStringLiteral("receipt.bin"));
    PrinterRig captureRig{chooseBluetoothPlatform(captureFile),
                          captureDir.filePath(QStringLiteral("socket.tmp"))};
};

TEST_P(SellerReceiptCapture, NamesTheSellerAndTheShopsGstinAndKeepsEveryImageWhole)
{
    scan(QStringLiteral("8907000000080"));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(moongDalId).isEmpty(); }));
    openCheckout();
    const qsizetype ordersBefore = bookedOrders();
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
    const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");
    ASSERT_TRUE(TestWait::until([&] { return captured().contains(feedAndCut); }));
    TestWait::quietWindow(); // heartbeats after the receipt

    const QByteArray bytes = captured();
    const QString folder = qEnvironmentVariable("QUILLO_SALE_SHOTS");
    if (!folder.isEmpty()) {
        QFile copy(folder + QStringLiteral("/receipt-by-seller.bin"));
        if (copy.open(QIODevice::WriteOnly))
            copy.write(bytes);
    }
    // The product's Hindi name is the receipt's one image: the same dots as the encoder draws
    // for it, so no byte of the link's heartbeat landed inside it.
    ReceiptPrintJob sameName;
    sameName.items = {{hindiName, QStringLiteral("1.0"), QStringLiteral("PIECE"), 0}};
    sameName.layout = ReceiptLayout{};
    const QList<QImage> drawn =
        decodeEscPos(ReceiptEscPosEncoder().encode(sameName, {QStringLiteral("Counter"), {}}))
            .images();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(decodeEscPos(bytes).images(), drawn);
    EXPECT_TRUE(bytes.startsWith('\0')) << "the heartbeat ran before the receipt";
    const QStringList lines = decodeEscPos(bytes).textLines();
    const auto rowOf = [&lines](const QString &label) {
        const QStringList rows =
            lines.filter(QRegularExpression(QStringLiteral("^") + label + QStringLiteral(" +\\S")));
        return rows.isEmpty() ? QString() : rows.first().mid(label.size()).trimmed();
    };
    EXPECT_EQ(rowOf(QStringLiteral("Cashier")), QStringLiteral("Amit Patil"))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(rowOf(QStringLiteral("GST")), QStringLiteral("27AABCA1234F1Z9"))
        << lines.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wide, SellerReceiptCapture, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

// The counter at a keyboard with a barcode scanner: the scanner types its code as a burst of
// keys ending with Enter into whichever item has the keys; a person types slower.
class CounterKeys : public SaleScreenFlows
{
protected:
    // A scanner whose Enter comes late: the code's characters at once, then its own pause (the
    // input's timing, not a wait for a result), then Enter; without a pause, no Enter at all.
    void scanWithLateEnter(const QString &code, std::optional<int> enterAfterMs) const
    {
        const auto send = [&](QEvent::Type type, int key, const QString &text) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(scene->window(), &event);
        };
        for (const QChar c : code) {
            send(QEvent::KeyPress, c.unicode(), QString(c));
            send(QEvent::KeyRelease, c.unicode(), QString(c));
        }
        if (!enterAfterMs)
            return;
        TestWait::letTimePass(*enterAfterMs);
        send(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
        send(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }

    // Presses Tab (or Shift+Tab) until the named item has the keys; false when it never does.
    bool tabTo(const QString &objectName, bool backwards = false) const
    {
        for (int presses = 0; presses < 400; ++presses) {
            if (hasKeys(objectName))
                return true;
            if (backwards)
                QTest::keyClick(scene->window(), Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(scene->window(), Qt::Key_Tab);
        }
        return hasKeys(objectName);
    }

    // A person's typing: each key reaches the field that has the keys before the next comes.
    void typeByHand(const QString &objectName, const QString &keys) const
    {
        for (const QChar c : keys) {
            const QString before = text(objectName);
            QTest::keyClick(scene->window(), c.toLatin1());
            EXPECT_TRUE(TestWait::until([&] { return text(objectName) != before; }))
                << objectName.toStdString() << " did not take " << c.toLatin1();
        }
    }

    bool hasKeys(const QString &objectName) const
    {
        const QQuickItem *item = shown(objectName);
        return item && item->hasActiveFocus();
    }

    // Waits until the cart holds exactly these quantities by product id, and nothing else.
    void expectCart(const QMap<QString, double> &expected) const
    {
        const auto holds = [&] {
            QMap<QString, double> quantities;
            for (const CartItem &item : cart().items)
                quantities[item.product.id] += item.quantity;
            return quantities;
        };
        EXPECT_TRUE(TestWait::until([&] { return holds() == expected; }));
        TestWait::quietWindow(); // nothing more arrives
        EXPECT_EQ(holds(), expected);
    }

    static inline const QString moongDalId = QStringLiteral("8");
    static inline const QString basmatiCode = QStringLiteral("8907000000028");
    static inline const QString moongDalCode = QStringLiteral("8907000000080");
    static inline const QString oilCode = QStringLiteral("8907000000110");
};

// Scanned while the litre product's quantity sheet has the keys, a code is not a quantity and
// does not close the sheet: the seller is told to finish the sheet first, the quantity typed
// stays, and once the sheet is confirmed the next scan adds its product.
TEST_P(CounterKeys, AScanWithTheQuantitySheetOpenWaitsAndKeepsTheTypedQuantity)
{
    scan(oilCode);
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
    typeInto(QStringLiteral("posQuantityField"), QStringLiteral("3"));
    scan(basmatiCode);
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("pos_scan_finish_quantity"))))
        << AuthUiEnvironment::currentToast().toStdString();
    TestWait::quietWindow(); // nothing more arrives
    EXPECT_TRUE(shown(QStringLiteral("posQuantityField"))) << "the sheet stays";
    EXPECT_EQ(text(QStringLiteral("posQuantityField")), QStringLiteral("3"));
    expectCart({});
    click(QStringLiteral("posQuantityConfirm"));
    expectCart({{oilId, 3}});
    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }));
    scan(basmatiCode);
    expectCart({{oilId, 3}, {basmatiId, 1}});
}

// The litre product's quantity sheet closed without a quantity, by its close button, by Escape
// or by a press beside it: nothing goes into the cart, the search field has the keys again, and
// the sheet reads nothing of its entry once the entry has gone.
TEST_P(CounterKeys, AQuantitySheetClosedWithoutAQuantityAddsNothing)
{
    const struct
    {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"its close button", [&] { click(QStringLiteral("posQuantityClose")); }},
        {"Escape", [&] { QTest::keyClick(scene->window(), Qt::Key_Escape); }},
        {"a press beside it",
         [&] { QTest::mouseClick(scene->window(), Qt::LeftButton, {}, QPoint(4, 4)); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        scan(oilCode);
        ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
        // Goes with its sheet.
        const QPointer<QQuickItem> sheet = shown(QStringLiteral("posQuantityField"));
        ASSERT_TRUE(sheet);
        way.close();
        EXPECT_TRUE(TestWait::until([&] { return sheet.isNull(); })) << "the sheet stayed";
        EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }));
        expectCart({});
        EXPECT_EQ(viewWarnings(), QString());
    }
}

// A scanner whose Enter comes 60, 100 or 250 ms after its last digit (a USB scanner, a busy
// machine) while the litre product's quantity sheet is open: still a scan, never a quantity, and
// refused while the sheet is open; once it is closed the same scan adds its product.
TEST_P(CounterKeys, AScanWhoseEnterComesLateIsAScanAndNeverAQuantity)
{
    double basmati = 0;
    for (const int enterAfterMs : {60, 100, 250}) {
        SCOPED_TRACE(enterAfterMs);
        scan(oilCode);
        ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
        const QString typed = text(QStringLiteral("posQuantityField"));
        scanWithLateEnter(basmatiCode, enterAfterMs);
        EXPECT_TRUE(AuthUiEnvironment::waitForToast(
            AppLocalizations::tr(QStringLiteral("pos_scan_finish_quantity"))));
        EXPECT_TRUE(shown(QStringLiteral("posQuantityField"))) << "the sheet stays";
        EXPECT_EQ(text(QStringLiteral("posQuantityField")), typed);
        QTest::keyClick(scene->window(), Qt::Key_Escape);
        ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }));
        scanWithLateEnter(basmatiCode, enterAfterMs);
        basmati += 1;
        expectCart({{basmatiId, basmati}});
    }
    // A scanner that sends no Enter at all: the pause ends its code.
    scanWithLateEnter(moongDalCode, std::nullopt);
    expectCart({{basmatiId, basmati}, {moongDalId, 1}});
}

// Behind a dialog a scan is not taken and the seller is told why; the dialog's question stays.
TEST_P(CounterKeys, AScanBehindADialogSaysToCloseItAndAddsNothing)
{
    addBasmati();
    showCartLines();
    click(QStringLiteral("posClearCart"));
    ASSERT_TRUE(waitShown(QStringLiteral("posClearCartDialog")));
    scan(moongDalCode);
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Close the dialog to scan")))
        << AuthUiEnvironment::currentToast().toStdString();
    expectCart({{basmatiId, 1}});
    EXPECT_TRUE(shown(QStringLiteral("posClearCartDialog")));
    click(QStringLiteral("posClearCartDialogDecline"));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posClearCartDialog")); }));
    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }))
        << "back from the dialog";
    scan(moongDalCode);
    expectCart({{basmatiId, 1}, {moongDalId, 1}});
}

// Escape in the empty search field asks to leave the app only while no sale is rung up; behind
// that question a scan is refused too.
TEST_P(CounterKeys, EscapeAsksToLeaveOnlyWithAnEmptyCart)
{
    addBasmati();
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    TestWait::quietWindow();
    EXPECT_FALSE(shown(QStringLiteral("exitDialog"))) << "a rung-up sale is not left by Escape";

    sl<PosCartCubit>()->clearCart();
    ASSERT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    shown(QStringLiteral("posSearchField"))->forceActiveFocus();
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitShown(QStringLiteral("exitDialog")));
    scan(moongDalCode);
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Close the dialog to scan")));
    expectCart({});
    click(QStringLiteral("exitDialogDecline"));
}

// After a hold, a removed line and a cleared cart the search field has the keys again; Enter
// after a quick weight adds the line.
TEST_P(CounterKeys, TheKeysComeBackToTheSearchAndAQuickWeightTakesEnter)
{
    const auto searchHasKeys = [&] {
        return TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); });
    };
    addBasmati();
    showCartLines();
    click(QStringLiteral("posHoldOrder"));
    ASSERT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    EXPECT_TRUE(searchHasKeys()) << "after a hold";

    scan(basmatiCode);
    scan(moongDalCode);
    expectCart({{basmatiId, 1}, {moongDalId, 1}});
    showCartLines();
    click(QStringLiteral("posCartRemove_") + lineOf(moongDalId));
    expectCart({{basmatiId, 1}});
    EXPECT_TRUE(searchHasKeys()) << "after a removed line";

    showCartLines();
    click(QStringLiteral("posClearCart"));
    click(QStringLiteral("posClearCartDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
    EXPECT_TRUE(searchHasKeys()) << "after a cleared cart";

    click(card(toorDalId));
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
    click(QStringLiteral("posQuickWeight_4")); // 1 kg
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(TestWait::until([&] { return cart().quantityForProduct(toorDalId) == 1; }))
        << cart().quantityForProduct(toorDalId);
}

// After a tile tap, a weighed product's sheet and a sale the search field has the keys again, and
// each scan adds its product once.
TEST_P(CounterKeys, ScansAfterATileTapASheetAndASaleAddTheirProductOnce)
{
    addBasmati();
    EXPECT_TRUE(hasKeys(QStringLiteral("posSearchField"))) << "after a tile tap";
    scan(moongDalCode);
    expectCart({{basmatiId, 1}, {moongDalId, 1}});

    click(card(toorDalId));
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
    typeByHand(QStringLiteral("posQuantityField"), QStringLiteral("2"));
    click(QStringLiteral("posQuantityConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(toorDalId).isEmpty(); }));
    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }))
        << "after the sheet";
    scan(basmatiCode);
    expectCart({{basmatiId, 2}, {moongDalId, 1}, {toorDalId, 2}});

    openCheckout();
    (void)confirmAndReadPrinted();
    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }))
        << "after the sale";
    scan(moongDalCode);
    expectCart({{moongDalId, 1}});
    // A person's typing still lands in the field.
    typeByHand(QStringLiteral("posSearchField"), QStringLiteral("dal"));
    EXPECT_EQ(text(QStringLiteral("posSearchField")), QStringLiteral("dal"));
}

// A code that names no product says so and stays out of the field; the next scan finds its
// product. Enter on a typed text that finds nothing selects it, so the next typing replaces it.
TEST_P(CounterKeys, AnUnknownCodeSaysSoAndTheNextScanFindsItsProduct)
{
    scan(QStringLiteral("8900000000999"));
    EXPECT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("No product found for \"8900000000999\"")))
        << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_EQ(text(QStringLiteral("posSearchField")), QString());
    scan(moongDalCode);
    expectCart({{moongDalId, 1}});

    typeByHand(QStringLiteral("posSearchField"), QStringLiteral("zzq"));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("No product found for \"zzq\"")));
    typeByHand(QStringLiteral("posSearchField"), QStringLiteral("d"));
    EXPECT_EQ(text(QStringLiteral("posSearchField")), QStringLiteral("d"));
}

// While checkout shows, a scan is refused with a message and the bill stays as it was.
TEST_P(CounterKeys, AScanDuringCheckoutIsRefused)
{
    addBasmati();
    openCheckout();
    scan(moongDalCode);
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("Finish or close checkout before scanning the next product")));
    expectCart({{basmatiId, 1}});
}

// Checkout by keyboard: the amount received has the keys with the amount selected, Enter there
// sells; Enter on a focused tile or quick amount presses it.
TEST_P(CounterKeys, AKeyboardCheckout)
{
    QQuickItem *tile = shown(card(basmatiId));
    ASSERT_NE(tile, nullptr);
    tile->forceActiveFocus();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    expectCart({{basmatiId, 1}});

    openCheckout();
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posAmountReceived")); }));
    typeByHand(QStringLiteral("posAmountReceived"), QStringLiteral("200"));
    EXPECT_EQ(text(QStringLiteral("posAmountReceived")), QStringLiteral("200"))
        << "the amount was selected and typing replaced it";
    shown(QStringLiteral("posQuickAmount_500"))->forceActiveFocus();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")).contains(QStringLiteral("355"));
    })) << text(QStringLiteral("posSettlementBadge")).toStdString();

    shown(QStringLiteral("posAmountReceived"))->forceActiveFocus();
    const qsizetype ordersBefore = bookedOrders();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
    EXPECT_DOUBLE_EQ(lastOrder().value(QStringLiteral("recievedAmount")).toDouble(), 500)
        << QJsonDocument(lastOrder()).toJson().toStdString();
    EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
}

// The kg sheet selects its 0.000, so typing 1.25 gives 1.25; a key it refuses says why.
TEST_P(CounterKeys, TheQuantitySheetTakesTypedWeightsAndSaysWhyAKeyIsRefused)
{
    click(card(toorDalId));
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posQuantityField")); }));
    EXPECT_EQ(text(QStringLiteral("posQuantityField")), QStringLiteral("0.000"));
    typeByHand(QStringLiteral("posQuantityField"), QStringLiteral("1.25"));
    EXPECT_EQ(text(QStringLiteral("posQuantityField")), QStringLiteral("1.25"));
    const struct
    {
        char key;
        const char *says;
    } refused[] = {{'.', "Up to three decimals"}, {'x', "Type digits and a point only"}};
    for (const auto &key : refused) {
        QTest::keyClick(scene->window(), key.key);
        EXPECT_TRUE(TestWait::until([&] {
            return text(QStringLiteral("posQuantityRefusal")) == QLatin1StringView(key.says);
        })) << key.says;
        EXPECT_EQ(text(QStringLiteral("posQuantityField")), QStringLiteral("1.25"));
    }
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(toorDalId).isEmpty(); }));
    EXPECT_DOUBLE_EQ(cart().quantityForProduct(toorDalId), 1.25);
}

// The quantity sheet keeps to the stock the product may still have: a scale reading above it is
// capped without a word, a typed quantity above it is refused with the stock there is and the
// field goes back, and a line already above it (a cart stored when there was more) shows the
// max chip, which sets the quantity to that stock.
TEST_P(CounterKeys, TheQuantitySheetKeepsToTheStockTheProductMayHave)
{
    const QString chanaDalId = QStringLiteral("9"); // 3.5 kg in stock
    const QString field = QStringLiteral("posQuantityField");
    click(card(chanaDalId));
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(field); }));
    ASSERT_TRUE(TestWait::until([&] {
        device->pushIncoming(QByteArrayLiteral("7.500\r\n"));
        return text(field) == QStringLiteral("3.500");
    })) << text(field).toStdString();
    EXPECT_EQ(AuthUiEnvironment::currentToast(), QString()) << "a capped reading says nothing";
    EXPECT_EQ(shown(QStringLiteral("posQuantityMax")), nullptr);

    QMetaObject::invokeMethod(shown(field), "selectAll");
    QTest::keyClick(scene->window(), '4');
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Maximum available stock is 3.50")));
    EXPECT_TRUE(TestWait::until([&] { return text(field) == QStringLiteral("3.500"); }))
        << text(field).toStdString();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] { return cart().quantityForProduct(chanaDalId) == 3.5; }));

    const CartItem line = cart().items.first();
    ASSERT_TRUE(QCoro::waitFor(
        sl<PosLocalDataSource>()->saveActiveCart(cart().scope, {line.withQuantity(5)})));
    QCoro::waitFor(sl<PosCartCubit>()->loadStoredCart());
    ASSERT_DOUBLE_EQ(cart().quantityForProduct(chanaDalId), 5);
    showCartLines();
    click(QStringLiteral("posCartWeight_") + line.id);
    ASSERT_TRUE(TestWait::until([&] { return text(field) == QStringLiteral("5.000"); }));
    ASSERT_TRUE(waitShown(QStringLiteral("posQuantityMax")));
    const QQuickItem *confirm = shown(QStringLiteral("posQuantityConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    click(QStringLiteral("posQuantityMax"));
    EXPECT_TRUE(TestWait::until([&] { return text(field) == QStringLiteral("3.500"); }))
        << text(field).toStdString();
    EXPECT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("posQuantityMax")); }));
    EXPECT_TRUE(confirm->isEnabled());
    click(QStringLiteral("posQuantityConfirm"));
    EXPECT_TRUE(TestWait::until([&] { return cart().quantityForProduct(chanaDalId) == 3.5; }))
        << cart().quantityForProduct(chanaDalId);
}

// A sale at the keyboard alone: scan, the customer, the payment, confirm and the next scan,
// without a click.
class KeyboardSale : public CounterKeys
{
};

TEST_P(KeyboardSale, ScanCustomerPaymentConfirmAndTheNextScan)
{
    scan(basmatiCode);
    expectCart({{basmatiId, 1}});
    ASSERT_TRUE(tabTo(QStringLiteral("posProceedToPay")));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posAmountReceived")); }));

    ASSERT_TRUE(tabTo(QStringLiteral("posCustomerPicker")));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posCustomerSearch")); }));
    typeByHand(QStringLiteral("posCustomerSearch"), QStringLiteral("Neha"));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posCustomerName")) == QStringLiteral("Neha Kulkarni");
    }));
    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posAmountReceived")); }))
        << "back from the customer picker";

    ASSERT_TRUE(tabTo(QStringLiteral("posPaymentUpi"), true));
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_TRUE(TestWait::until(
        [&] { return shown(QStringLiteral("posPaymentUpi"))->property("selected").toBool(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("posAmountReceived")));
    const qsizetype before = bookedOrders();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(TestWait::until([&] { return bookedOrders() == before + 1; }));
    EXPECT_EQ(lastOrder().value(QStringLiteral("paymentType")).toString(), QStringLiteral("upi"))
        << QJsonDocument(lastOrder()).toJson().toStdString();
    EXPECT_EQ(DemoStore::idText(lastOrder().value(QStringLiteral("customerId"))), customerId)
        << QJsonDocument(lastOrder()).toJson().toStdString();
    EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));

    EXPECT_TRUE(TestWait::until([&] { return hasKeys(QStringLiteral("posSearchField")); }));
    scan(moongDalCode);
    expectCart({{moongDalId, 1}});
}

INSTANTIATE_TEST_SUITE_P(Wide, KeyboardSale, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

// The cart's rows add up to its total: the GST row names the rates its lines carry ("GST" when
// none does) and a total rounded to whole rupees shows its rounding. (The landscape rail shows
// the subtotal and the total only.)
class CartTotals : public CounterKeys
{
};

TEST_P(CartTotals, TheCartsRowsNameTheGstRatesAndAddUpToTheTotal)
{
    const auto row = [&](const char *name) {
        const QQuickItem *item = shown(QLatin1StringView(name));
        return item ? item->property("label").toString() + u'=' + item->property("value").toString()
                    : QString();
    };
    const QString saltId = QStringLiteral("17"); // 28 a piece, no GST
    click(card(saltId));
    ASSERT_TRUE(TestWait::until([&] { return !lineOf(saltId).isEmpty(); }));
    showCartLines();
    EXPECT_TRUE(TestWait::until([&] { return row("posCartGst") == QStringLiteral("GST=₹0.00"); }))
        << row("posCartGst").toStdString();
    EXPECT_EQ(row("posCartRoundOff"), QString());
    if (compact()) {
        click(QStringLiteral("posCartMinimize"));
        ASSERT_TRUE(TestWait::until([&] { return !cart().isSheetExpanded; }));
    }

    addBasmati(); // 138.10 and 5 % GST: 173.01 with the salt, taken as 173
    showCartLines();
    EXPECT_TRUE(TestWait::until([&] {
        return row("posCartGst") == QStringLiteral("GST (5%)=₹6.91");
    })) << row("posCartGst").toStdString();
    EXPECT_EQ(row("posCartRoundOff"), QStringLiteral("Round off=-₹0.01"));
    EXPECT_EQ(row("posCartTotal"), QStringLiteral("Total=₹173"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, CartTotals, ::testing::Values(QSize(1280, 720), QSize(400, 800)),
                         sizeName);

// After a sale the tiles and the products tab show the stock the service holds.
TEST_P(CounterKeys, AfterASaleTheTilesAndTheProductsTabShowTheServicesStock)
{
    const QString pohaId = QStringLiteral("3");
    const auto serviceStock = [&](const QString &id) {
        return env.server()
            .store()
            .get(QStringLiteral("products"), id)
            .value_or(QJsonObject())
            .value(QStringLiteral("currentStock"))
            .toDouble();
    };
    const auto tileStock = [&](const QString &id) {
        revealTile(card(id));
        const QQuickItem *tile = shown(card(id));
        return tile ? tile->property("stock").toMap().value(QStringLiteral("text")).toString()
                    : QString();
    };
    for (int i = 0; i < 2; ++i) {
        scan(basmatiCode);
        scan(QStringLiteral("8907000000035")); // poha
    }
    expectCart({{basmatiId, 2}, {pohaId, 2}});
    openCheckout();
    (void)confirmAndReadPrinted();
    ASSERT_EQ(serviceStock(basmatiId), 38);
    ASSERT_EQ(serviceStock(pohaId), 28);
    EXPECT_TRUE(TestWait::until([&] { return tileStock(basmatiId) == QStringLiteral("38 PIECE"); }))
        << tileStock(basmatiId).toStdString();
    EXPECT_TRUE(TestWait::until([&] { return tileStock(pohaId) == QStringLiteral("28 PACK"); }))
        << tileStock(pohaId).toStdString();

    env.router().go(QStringLiteral("/dashboard?tab=products"));
    const auto listed = [&](const QString &id) {
        const QQuickItem *item = shown(QStringLiteral("productCard_") + id);
        return item ? item->property("stockText").toString() : QString();
    };
    EXPECT_TRUE(TestWait::until([&] {
        return listed(basmatiId).startsWith(QStringLiteral("38 "));
    })) << listed(basmatiId).toStdString();
}

// A product the catalogue announces (added in the products tab) can be scanned at once; one
// announced as deleted no longer sells.
TEST_P(CounterKeys, TheSaleCatalogueFollowsCatalogueChanges)
{
    const std::optional<QJsonObject> added = env.server().store().insert(
        QStringLiteral("products"), {{QStringLiteral("shopId"), 1},
                                     {QStringLiteral("name"), QStringLiteral("Jaggery 1 kg")},
                                     {QStringLiteral("sku"), QStringLiteral("AK1-0999")},
                                     {QStringLiteral("barcode"), QStringLiteral("8907000009990")},
                                     {QStringLiteral("unit"), QStringLiteral("PIECE")},
                                     {QStringLiteral("price"), 90},
                                     {QStringLiteral("currentStock"), 12},
                                     {QStringLiteral("manageInventory"), true},
                                     {QStringLiteral("isActive"), true}});
    ASSERT_TRUE(added.has_value());
    const QString jaggeryId = DemoStore::idText(added->value(QStringLiteral("id")));
    ProductCatalogueChanges::instance().announce();
    ASSERT_TRUE(TestWait::until([&] {
        revealTile(card(jaggeryId));
        return shown(card(jaggeryId)) != nullptr;
    }));
    scan(QStringLiteral("8907000009990"));
    expectCart({{jaggeryId, 1}});

    const auto productReads = [&] {
        const auto log = env.server().server().requestLog();
        return std::count_if(log.cbegin(), log.cend(), [](const DevRequest &request) {
            return request.path == QStringLiteral("/products");
        });
    };
    const auto readsBefore = productReads();
    ASSERT_TRUE(env.server().store().remove(QStringLiteral("products"), moongDalId));
    ProductCatalogueChanges::instance().announce();
    ASSERT_TRUE(TestWait::until([&] { return productReads() > readsBefore; }));
    const auto inGrid = [&](const QString &productId) {
        const QQuickItem *grid = shown(QStringLiteral("posProductGrid"));
        const auto *rows = grid ? grid->property("model").value<QAbstractItemModel *>() : nullptr;
        if (!rows)
            return false;
        const int productsRole = rows->roleNames().key("products");
        for (int row = 0; row < rows->rowCount(); ++row) {
            for (const QVariant &tile : rows->data(rows->index(row, 0), productsRole).toList()) {
                if (tile.toMap().value(QStringLiteral("productId")).toString() == productId)
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(TestWait::until([&] { return !inGrid(moongDalId); }));
    scan(moongDalCode);
    EXPECT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("No product found for \"8907000000080\"")));
    expectCart({{jaggeryId, 1}});
}

// The cart shows the line a scan rings up, however long the cart: a new line at its end, and a
// line further up whose quantity the scan raised.
TEST_P(CounterKeys, TheCartShowsTheLineAScanRangUp)
{
    // The shop's counted goods with a barcode and stock, in the catalogue's order.
    QList<QPair<QString, QString>> goods; // product id, barcode
    for (const QJsonValue &value : env.server().store().list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        const QString unit = product.value(u"unit").toString();
        if (product.value(u"shopId").toInt() == 1 &&
            product.value(u"currentStock").toDouble() > 2 &&
            !product.value(u"barcode").toString().isEmpty() &&
            (unit == u"PIECE" || unit == u"PACK"))
            goods.append(
                {DemoStore::idText(product.value(u"id")), product.value(u"barcode").toString()});
    }
    const auto lineInView = [&](const QString &productId) {
        const QQuickItem *list = shown(QStringLiteral("posCartLines"));
        const QQuickItem *line = shown(QStringLiteral("posCartLine_") + lineOf(productId));
        if (!list || !line)
            return false;
        const QRectF area = line->mapRectToItem(list, line->boundingRect());
        return area.top() >= -0.5 && area.bottom() <= list->height() + 0.5;
    };
    const auto cartOverflows = [&] {
        const QQuickItem *list = shown(QStringLiteral("posCartLines"));
        return list && list->property("contentHeight").toDouble() > list->height() + 100;
    };

    qsizetype scanned = 0;
    while (scanned < goods.size() && !cartOverflows()) {
        scan(goods.at(scanned).second);
        ASSERT_TRUE(TestWait::until([&] { return !lineOf(goods.at(scanned).first).isEmpty(); }))
            << goods.at(scanned).second.toStdString();
        if (scanned == 0)
            showCartLines();
        ++scanned;
    }
    ASSERT_TRUE(cartOverflows()) << "the demo shop has too few goods to fill the cart";
    EXPECT_TRUE(TestWait::until([&] { return lineInView(goods.at(scanned - 1).first); }))
        << "the last line scanned";

    scan(goods.first().second);
    ASSERT_TRUE(
        TestWait::until([&] { return cart().quantityForProduct(goods.first().first) == 2; }));
    EXPECT_TRUE(TestWait::until([&] { return lineInView(goods.first().first); }))
        << "the first line, scanned again";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CounterKeys, ::testing::Values(QSize(1280, 720), QSize(590, 400)),
                         sizeName);

// Receipts printed through the capture device: a cash sale prints what was received and the
// change, a credit sale what was paid and what stays owed on the customer's account.
class CapturedReceipts : public CounterKeys
{
protected:
    PrinterRig &printerRig() override { return captureRig; }

    QByteArray captured() const
    {
        QFile file(captureFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Sells the cart and answers the text lines of the receipt the capture device received.
    QStringList sellAndReadCapture()
    {
        static const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");
        const qsizetype before = captured().size();
        const qsizetype ordersBefore = bookedOrders();
        click(QStringLiteral("posConfirmCheckout"));
        EXPECT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
        EXPECT_TRUE(TestWait::until([&] { return captured().mid(before).contains(feedAndCut); }));
        EXPECT_TRUE(TestWait::until([&] { return cart().isEmpty(); }));
        try {
            return decodeEscPos(captured().mid(before)).textLines();
        } catch (const EscPosDecodeError &error) {
            ADD_FAILURE() << error.what();
            return {};
        }
    }

    QTemporaryDir captureDir;
    QString captureFile = captureDir.filePath(QStringLiteral("receipt.bin"));
    PrinterRig captureRig{chooseBluetoothPlatform(captureFile),
                          captureDir.filePath(QStringLiteral("socket.tmp"))};
};

TEST_P(CapturedReceipts, SayWhatWasPaidTheChangeAndWhatStaysOwed)
{
    const auto holds = [](const QStringList &lines, const QString &row) {
        return lines.contains(row) ? testing::AssertionSuccess()
                                   : testing::AssertionFailure() << lines.join(u'\n').toStdString();
    };
    // Cash: 500 taken for 145.
    addBasmati();
    openCheckout();
    click(QStringLiteral("posQuickAmount_500"));
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")).contains(QStringLiteral("355"));
    }));
    QStringList lines = sellAndReadCapture();
    EXPECT_TRUE(holds(lines, QStringLiteral("Payment                     CASH")));
    EXPECT_TRUE(holds(lines, QStringLiteral("TOTAL                    Rs. 145")));
    EXPECT_TRUE(holds(lines, QStringLiteral("Paid                     Rs. 500")));
    EXPECT_TRUE(holds(lines, QStringLiteral("Change                   Rs. 355")));

    // Udhaar: 20 taken from Neha Kulkarni for 145, 125 on her account.
    addBasmati();
    openCheckout();
    click(QStringLiteral("posCustomerPicker"));
    click(QStringLiteral("posCustomerRow_") + customerId);
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posCustomerName")) == QStringLiteral("Neha Kulkarni");
    }));
    typeInto(QStringLiteral("posAmountReceived"), QStringLiteral("20"));
    ASSERT_TRUE(TestWait::until([&] {
        return text(QStringLiteral("posSettlementBadge")) == QStringLiteral("Udhaar · ₹125.00");
    })) << text(QStringLiteral("posSettlementBadge")).toStdString();
    lines = sellAndReadCapture();
    EXPECT_TRUE(holds(lines, QStringLiteral("Payment            CASH + UDHAAR")));
    EXPECT_TRUE(holds(lines, QStringLiteral("Paid                      Rs. 20")));
    EXPECT_TRUE(holds(lines, QStringLiteral("Owed (Udhaar)            Rs. 125")));
    EXPECT_FALSE(lines.filter(QStringLiteral("Change")).size() > 0)
        << lines.join(u'\n').toStdString();
}

// The service books the sale and holds its answer; meanwhile the seller picks UPI and taps 500.
// The order was sent as cash for the bill, and the receipt prints that, not what was picked.
TEST_P(CapturedReceipts, PrintWhatWasBookedWhateverIsPickedWhileTheAnswerIsHeld)
{
    static const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");
    const auto *screen = qobject_cast<const PosSaleScreen *>(
        shown(QStringLiteral("posPage"))->property("screen").value<QObject *>());
    ASSERT_NE(screen, nullptr);
    addBasmati();
    openCheckout();
    const qsizetype before = captured().size();
    const qsizetype ordersBefore = bookedOrders();
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 3000, .holdAnswer = true});
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
    click(QStringLiteral("posPaymentUpi"));
    click(QStringLiteral("posQuickAmount_500"));
    ASSERT_EQ(screen->checkout()->checkoutStatus(), ActionStatus::Loading)
        << "picked after the answer";
    EXPECT_EQ(screen->checkout()->paymentMethod(), PaymentMethod::Cash);
    EXPECT_EQ(screen->checkout()->amountReceived(), 145);

    ASSERT_TRUE(TestWait::until([&] { return captured().mid(before).contains(feedAndCut); }));
    QStringList lines;
    try {
        lines = decodeEscPos(captured().mid(before)).textLines();
    } catch (const EscPosDecodeError &error) {
        FAIL() << error.what();
    }
    const QString receipt = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Payment                     CASH")))
        << receipt.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Paid                     Rs. 145")))
        << receipt.toStdString();
    EXPECT_FALSE(receipt.contains(QStringLiteral("500")) || receipt.contains(QStringLiteral("355")))
        << receipt.toStdString();
    const QJsonObject booked = lastOrder();
    EXPECT_EQ(booked.value(QStringLiteral("paymentType")).toString(), QStringLiteral("cash"));
    EXPECT_EQ(booked.value(QStringLiteral("recievedAmount")).toDouble(), 145);
    EXPECT_EQ(bookedOrders(), ordersBefore + 1);
}

// The window is closed while the sale's answer is held. The close waits past the answer until the
// receipt has printed and is no longer kept: when the program ends, a restart finds nothing to
// offer, and the printer has the one receipt.
TEST_P(CapturedReceipts, ACloseWhileTheAnswerIsHeldWaitsUntilThePrintedReceiptIsDropped)
{
    static const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");
    SaleCloseGuard guard(SaleCloseGuard::defaultLongestWait);
    guard.watch(sl<PosCartCubit>());
    addBasmati();
    openCheckout();
    const SaleScope scope = cart().scope;
    const qsizetype before = captured().size();
    const qsizetype ordersBefore = bookedOrders();
    // The program ends the moment the close goes on: what the device holds then is what the next
    // start reads.
    std::optional<QList<BookedSale>> keptAtQuit;
    QObject::connect(&guard, &SaleCloseGuard::closeNow, scene->window(),
                     [&] { keptAtQuit = unprintedOnDisk(scope); });
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 1500, .holdAnswer = true});
    click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == ordersBefore + 1; }));
    ASSERT_TRUE(guard.holdClose()) << "the answer is still held";

    ASSERT_TRUE(TestWait::until([&] { return keptAtQuit.has_value(); }));
    EXPECT_TRUE(keptAtQuit->isEmpty()) << "the next start would offer the printed receipt again";
    ASSERT_TRUE(TestWait::until([&] { return captured().mid(before).contains(feedAndCut); }));
    TestWait::quietWindow();
    EXPECT_EQ(captured().mid(before).count(feedAndCut), 1);
    EXPECT_EQ(bookedOrders(), ordersBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Wide, CapturedReceipts, ::testing::Values(QSize(1280, 720)),
                         [](const auto &) { return std::string("1280x720"); });

} // namespace
