// Each role's own navigation against the stand-in's role table: the role signs in, opens every tab
// and route its screens offer, and none of them meets a refusal of the service, fails a call or
// shows an error with Retry.
#include "auth/route_roles.h"
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/quick_dialog_image_picker.h"
#include "core/testing/printer_rig.h"
#include "feature_registrations.h"
#include "features/dashboard/presentation/navigation/dashboard_menu.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"
#include "transfers/transfer_book.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Signs in as each role, walks the screens that role is offered and gathers what goes wrong into
// one list, checked at the end, so a single run tells of trouble in several places. The home of a
// role selects its sweep: menu tabs and pushed routes for the dashboard, a shorter list for
// delivery, clicks for the portal. The route guard, the warnings of failed calls and a walk over
// the visible items add entries to met; inspect() then moves the new ones to problems with the
// place where they appeared. It must therefore run after each screen and before the next.
enum class Home { dashboard, delivery, portal };

// One account to sweep. The name ends up in the test's name, the phone signs in, and the home sets
// both the location expected after sign-in and the sweep to run.
struct SweptRole
{
    const char *name;
    const char *phone;
    Home home;
};

// GoogleTest finds this by the argument's type and prints the role's name in messages in place of
// the raw bytes of the struct.
void PrintTo(const SweptRole &role, std::ostream *out)
{
    *out << role.name;
}

// Gives the runs readable names such as the one ending in /owner. GoogleTest needs these to be
// unique and made of letters, digits and underscores.
std::string sweptRoleName(const ::testing::TestParamInfo<SweptRole> &info)
{
    return info.param.name;
}

// The routes the profile page and its tiles lead to, for every role that has it.
const QStringList profileRoutes = {
    QStringLiteral("/profile"),
    QStringLiteral("/profile/edit/personal"),
    QStringLiteral("/profile/edit/store"),
    QStringLiteral("/profile/edit/business"),
    QStringLiteral("/profile-reset-password"),
    QStringLiteral("/settings/security"),
    QStringLiteral("/receipt-settings"),
    QStringLiteral("/help-support"),
    QStringLiteral("/user-guide"),
    QStringLiteral("/video-tutorials"),
};

// Keeps running logs that are never emptied; warningsSeen and reported mark how far inspect() has
// read, so each entry is put down to the screen that caused it.
class RoleSweep : public ::testing::TestWithParam<SweptRole>
{
protected:
    void SetUp() override
    {
        // The services are registered before the scene is made, so that screens asking for them
        // while they are built find them.
        configureSecurityDI();
        auto &registry = ServiceRegistry::instance();
        registry.registerSingleton<PrinterService>(
            [printer = printers.service] { return printer; });
        registry.registerSingleton<ImageCompressionService>(
            [] { return std::make_shared<ImageCompressionService>(); });
        registry.registerSingleton<ImagePickerService>([] {
            return std::make_shared<ImagePickerService>(std::make_shared<QuickDialogImagePicker>());
        });
        DemoStore &store = env.server().store();
        // Every refusal of the role table, with the screen that met it.
        env.server().server().setRouteGuard(
            [this, &store](const DevRequest &request, const QString &pattern) {
                // An empty result lets the request through. A refusal is noted and also returned,
                // so the screen really meets it and may show an error of its own.
                std::optional<DevResponse> refused = RouteRoles::refusal(request, store, pattern);
                if (refused) {
                    met.append(QStringLiteral("refused %1 %2: %3")
                                   .arg(QString::fromLatin1(httpMethodName(request.method)),
                                        request.path, refused->body.value(u"message").toString()));
                }
                return refused;
            });
        // letRequestsEnd() watches this counter to tell when a screen has gone quiet.
        counting = QObject::connect(&env.server().server(), &DevServer::requestReceived,
                                    [this](const DevRequest &) { ++requests; });
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           1280, 720);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
    }

    void TearDown() override
    {
        // Cut before the members go: the counter is destroyed earlier than the server in env, and
        // a late request must not reach it.
        QObject::disconnect(counting);
        scene.reset();
    }

    // A delivery order of shop 1 for its first customer, booked by the owner; its id.
    QString bookDeliveryOrder()
    {
        // Nothing is received at booking, as is natural for an order to be paid on delivery.
        const DevResponse booked = OrderLedger::place(
            env.server().store(), QStringLiteral("1"), QStringLiteral("1"), QString(),
            {{QStringLiteral("product"), QJsonArray{QJsonObject{{QStringLiteral("id"), 2},
                                                                {QStringLiteral("amount"), 138.1},
                                                                {QStringLiteral("quantity"), 1}}}},
             {QStringLiteral("customerId"), 1},
             {QStringLiteral("paymentType"), QStringLiteral("cash")},
             {QStringLiteral("recievedAmount"), 0},
             {QStringLiteral("orderType"), QStringLiteral("DELIVERY")}});
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that gives back the id.
        EXPECT_EQ(booked.status, 201) << booked.body.value(u"message").toString().toStdString();
        return DemoStore::idText(booked.body.value(u"data").toObject().value(u"id"));
    }

    // A transfer of one product from shop 2 to shop 1, asked by the owner; its id.
    QString askTransferToShop1()
    {
        DemoStore &store = env.server().store();
        // Requires user 1 in the store. The transfer is asked in the owner's name, whichever role
        // is being swept.
        const QJsonObject owner = *store.get(QStringLiteral("users"), QStringLiteral("1"));
        const DevResponse asked =
            TransferBook::create(store, owner, QStringLiteral("2"), IdempotencyKey(),
                                 {{QStringLiteral("fromShopId"), 2},
                                  {QStringLiteral("toShopId"), 1},
                                  {QStringLiteral("items"),
                                   QJsonArray{QJsonObject{{QStringLiteral("productId"), 38},
                                                          {QStringLiteral("requestedQty"), 1}}}}});
        EXPECT_EQ(asked.status, 201) << asked.body.value(u"message").toString().toStdString();
        return DemoStore::idText(asked.body.value(u"data").toObject().value(u"id"));
    }

    // Succeeds once the role has reached its own home and the scene has settled; a role sent to
    // another home fails here, before its sweep.
    bool signIn(const SweptRole &role)
    {
        const QString home = role.home == Home::delivery ? QStringLiteral("/delivery-dashboard")
                             : role.home == Home::portal ? QStringLiteral("/customer-dashboard")
                                                         : QStringLiteral("/dashboard");
        return env.signInDemo(QString::fromLatin1(role.phone), home) &&
               env.waitUntilSettled(*scene);
    }

    // Waits until the screen has sent its requests: no new one for a quiet window.
    void letRequestsEnd()
    {
        // -1 equals no count, so at least one quiet window passes even if nothing was sent. With 7
        // requests seen and 2 more during the first window, the loop notes 9, waits again and ends
        // when the count is still 9.
        int seen = -1;
        while (seen != requests) {
            seen = requests;
            TestWait::quietWindow();
        }
    }

    // Opens the location as the role's navigation does and notes what went wrong there.
    void visit(const QString &location)
    {
        // go() moves to the location itself, as a menu tab does, where pushEachOver() lays a page
        // over the home.
        env.router().go(location);
        ASSERT_TRUE(env.waitUntilSettled(*scene)) << location.toStdString();
        inspect(location);
    }

    // Opens each location on top of the role's home, as its screens push them.
    void pushEachOver(const QString &home, const QStringList &locations)
    {
        for (const QString &location : locations) {
            // Back to the home before each push, so the pages do not pile up and each one opens
            // from the same state.
            env.router().go(home);
            ASSERT_TRUE(env.waitUntilSettled(*scene));
            env.router().push(location);
            ASSERT_TRUE(env.waitUntilSettled(*scene)) << location.toStdString();
            inspect(location);
        }
    }

    // Notes the refusals and failed calls since the last look, and an error with Retry or a
    // page that is not there on screen.
    void inspect(const QString &where)
    {
        // First of all, since a refusal or failed call is noted when its request is answered,
        // which can be after the screen has settled.
        letRequestsEnd();
        const QStringList warnings = scene->qml().warnings();
        // Starts at the first warning not read yet; older ones belong to earlier screens.
        for (qsizetype i = warningsSeen; i < warnings.size(); ++i) {
            // Warnings without the [API] mark are passed over. Of the others the first line is
            // kept, so each problem stays on one line of the final message.
            if (warnings.at(i).startsWith(u"[API]"))
                met.append(QStringLiteral("failed call ") + warnings.at(i).section(u'\n', 0, 0));
        }
        warningsSeen = warnings.size();
        // Has to come before the loop below, which carries over what this walk adds to met.
        shownErrors(scene->window()->contentItem());
        // With reported at 2 and met grown to 4, entries 2 and 3 are added to problems under this
        // place, and reported becomes 4.
        for (qsizetype i = reported; i < met.size(); ++i)
            problems.append(where + QStringLiteral(": ") + met.at(i));
        reported = met.size();
    }

    void shownErrors(QQuickItem *item)
    {
        // A hidden or fully transparent item is skipped along with its children, which cannot be
        // seen either.
        if (!item->isVisible() || item->opacity() == 0)
            return;
        // Mapped to the window's coordinates, because an item can be visible to Qt Quick and still
        // lie outside the window, scrolled away for instance.
        const QRectF inWindow = item->mapRectToScene(item->boundingRect());
        const bool onScreen =
            inWindow.intersects(QRectF(0, 0, scene->window()->width(), scene->window()->height()));
        // Recognized by the text it shows, in the language in use, so the retry button needs no
        // particular object name.
        if (onScreen && item->property("text").toString() == retryText && !met.endsWith(shownRetry))
            met.append(shownRetry);
        // These pages are what the router shows for a location it cannot serve; reaching one means
        // a menu or screen leads nowhere.
        if (onScreen &&
            (item->objectName() == u"notAvailablePage" || item->objectName() == u"routerErrorPage"))
            met.append(QStringLiteral("no such page"));
        // Children are visited even when their parent is outside the window, as they may reach
        // into it.
        for (QQuickItem *child : item->childItems())
            shownErrors(child);
    }

    // The tabs the menu on screen offers the role.
    QList<int> offeredTabs() const
    {
        QList<int> tabs;
        // A std::function, because the lambda has to call itself by name.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName().startsWith(u"navEntry_") && item->isVisible()) {
                const int tab = item->property("entry").value<DashboardMenuEntry>().tabIndex;
                // A negative index marks an entry that opens no tab, and a tab offered by two
                // entries is kept once.
                if (tab >= 0 && !tabs.contains(tab))
                    tabs.append(tab);
            }
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(scene->window()->contentItem());
        return tabs;
    }

    void sweepDashboard()
    {
        // Read while the home is on screen with its menu, before the visits change it.
        const QList<int> tabs = offeredTabs();
        // Guards against an empty sweep: if the menu entries were not found, there would be no
        // tabs to open and nothing to go wrong.
        EXPECT_GE(tabs.size(), 10);
        for (const int tab : tabs) {
            // A tab without a query name is the one at plain /dashboard.
            const QString query = DashboardTabs::queryFor(tab);
            visit(query.isEmpty() ? QStringLiteral("/dashboard")
                                  : QStringLiteral("/dashboard?tab=") + query);
        }
        // The detail routes below need an order and a transfer that exist, so both are made here
        // and their ids put into the locations.
        const QString order = bookDeliveryOrder();
        const QString transfer = askTransferToShop1();
        // The same list serves the owner, the manager and the seller, so each of these roles must
        // be able to open all of it.
        const QStringList pushed = {
            QStringLiteral("/categories"),
            QStringLiteral("/add-product"),
            QStringLiteral("/product-detail?id=2"),
            QStringLiteral("/add-customer"),
            QStringLiteral("/customer-detail?id=1"),
            QStringLiteral("/credit-detail?id=3&name=Sunita%20Pawar&phone=9823456702"),
            QStringLiteral("/invoice-detail?id=") + order,
            QStringLiteral("/delivery-orders"),
            QStringLiteral("/delivery-order-detail?id=") + order,
            QStringLiteral("/held-orders"),
            QStringLiteral("/add-seller"),
            QStringLiteral("/add-shop"),
            QStringLiteral("/edit-shop?id=1"),
            QStringLiteral("/add-supplier"),
            QStringLiteral("/supplier-details?id=1"),
            QStringLiteral("/add-purchase-order"),
            QStringLiteral("/purchase-order-details?id=1"),
            QStringLiteral("/add-stock-transfer"),
            QStringLiteral("/stock-transfer-details?id=") + transfer,
            QStringLiteral("/stock-received-details?id=") + transfer,
            QStringLiteral("/selling-list"),
            QStringLiteral("/notifications"),
        };
        pushEachOver(QStringLiteral("/dashboard"), pushed + profileRoutes);
    }

    void sweepDelivery()
    {
        // Booked before the dashboard is looked at, and its id is needed for the detail page.
        const QString order = bookDeliveryOrder();
        visit(QStringLiteral("/delivery-dashboard"));
        pushEachOver(QStringLiteral("/delivery-dashboard"),
                     QStringList{QStringLiteral("/delivery-order-detail?id=") + order} +
                         profileRoutes);
    }

    void sweepPortal()
    {
        // Sign-in has already led here, so the page is inspected without going to it again.
        inspect(QStringLiteral("/customer-dashboard"));
        // The portal's tabs have no locations in this sweep; they are changed by clicking, as a
        // customer would.
        for (int tab = 0; tab < 4; ++tab) {
            scene->click(QStringLiteral("portalNav_%1").arg(tab));
            inspect(QStringLiteral("portal tab %1").arg(tab));
        }
        // The loop ends on tab 3, so the sweep returns to tab 2, where the shop is picked.
        scene->click(QStringLiteral("portalNav_2"));
        scene->click(QStringLiteral("portalShop_1"));
        inspect(QStringLiteral("portal shop 1"));
        env.router().push(QStringLiteral("/help-support"));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
        inspect(QStringLiteral("/help-support"));
    }

    AuthUiEnvironment env;
    // Must stay above printers, whose initializer builds its file paths from this directory.
    QTemporaryDir printerDir;
    PrinterRig printers{chooseBluetoothPlatform(printerDir.filePath(QStringLiteral("receipt.bin"))),
                        printerDir.filePath(QStringLiteral("socket.tmp"))};
    std::unique_ptr<KitScene> scene;
    QMetaObject::Connection counting;
    // The word of the retry button in the current language, fetched when the fixture is built.
    const QString retryText = AppLocalizations::tr(QStringLiteral("retry"));
    const QString shownRetry = QStringLiteral("an error with Retry");
    int requests = 0;
    qsizetype warningsSeen = 0;
    // What went wrong so far, in order and without the place; inspect() adds the place when it
    // copies an entry to problems.
    QStringList met;
    qsizetype reported = 0;
    QStringList problems;
};

TEST_P(RoleSweep, EveryScreenTheRoleIsOfferedOpensWithoutARefusalOrAnError)
{
    const SweptRole role = GetParam();
    // Without a signed-in role the sweep would only gather follow-up errors, so the test stops
    // here.
    ASSERT_TRUE(signIn(role));
    switch (role.home) {
    case Home::dashboard:
        sweepDashboard();
        break;
    case Home::delivery:
        sweepDelivery();
        break;
    case Home::portal:
        sweepPortal();
        break;
    }
    // Checked once, after the sweep, so the message lists the problems of every screen inspected
    // and not just the first.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// One run for each role. Three of them share the dashboard sweep and differ in the tabs their menu
// offers and in what the service allows them.
INSTANTIATE_TEST_SUITE_P(RoleSweep, RoleSweep,
                         ::testing::Values(SweptRole{"owner", "9876543210", Home::dashboard},
                                           SweptRole{"manager", "9876543211", Home::dashboard},
                                           SweptRole{"seller", "9876543212", Home::dashboard},
                                           SweptRole{"delivery", "9876543213", Home::delivery},
                                           SweptRole{"customer", "9876543214", Home::portal}),
                         sweptRoleName);

} // namespace
