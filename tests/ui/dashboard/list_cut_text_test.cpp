// The list screens with the demo shop's data, in the dashboard at 1280x720 and on a 400x800
// window: no name, number or label in a card, a summary card or the supplier's new order
// button is cut short ("Adva…", "INV-1-00…", "Create Pur…", "Total Custom…").
#include "core/router/app_router.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

// One run of the test: the router opens the page, an optional click picks a tab in it, and the
// roots then serve twice, first to wait for the cards and then to limit which texts are judged.
struct ListCase
{
    // Becomes the end of the test's name, so googletest needs it unique in the suite and made of
    // letters, digits and underscores only.
    const char *name;
    const char *location;
    const char *tab;           // a tab of the page to click first, if any
    // Each prefix must match at least one shown item, or the case fails while waiting.
    // "customerCard_" does not cover "customerSummaryCard_", so both are listed where both kinds
    // are checked.
    QList<const char *> roots; // objectName prefixes of the cards to look into
    int width;
    int height;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ListCase &list, std::ostream *out)
{
    *out << list.name;
}

// The comparison is case-sensitive and anchored at the start of the name; an empty list of
// prefixes matches nothing.
bool startsWithAny(const QString &name, const QList<const char *> &prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The shown items of the window whose objectName starts with one of `prefixes`.
QList<QQuickItem *> rootsIn(QQuickItem *item, const QList<const char *> &prefixes)
{
    QList<QQuickItem *> found;
    // isVisible() is the effective visibility, false for everything below a hidden parent, so the
    // whole branch can be dropped here.
    if (!item->isVisible())
        return found;
    if (startsWithAny(item->objectName(), prefixes))
        found.append(item);
    // The walk goes on below a match, so a root nested in another root is returned as well.
    // childItems() follows the visual tree rather than QObject ownership, which is how delegates
    // made by a view are reached.
    for (QQuickItem *child : item->childItems())
        found.append(rootsIn(child, prefixes));
    return found;
}

// The shown texts under `item` that are cut short, each as "<card>: <text>".
QStringList cutTexts(QQuickItem *item, const QString &card)
{
    QStringList cut;
    // Opacity is tested apart from visibility because a fully transparent item still counts as
    // visible. It also makes its children transparent, so nothing below it needs a look.
    if (!item->isVisible() || item->opacity() == 0)
        return cut;
    // The class is checked by name, which also accepts QML types derived from Text and needs no
    // private Qt header. Qt sets truncated when a text is elided or loses lines to its line limit;
    // the text property still holds the full string, so the report names what should have been
    // readable.
    if (item->inherits("QQuickText") && item->property("truncated").toBool())
        cut.append(card + QStringLiteral(": ") + item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        cut.append(cutTexts(child, card));
    return cut;
}

// Each case gets its own signed-in environment and its own sales, so no case sees data left by
// another.
class ListCutText : public ::testing::TestWithParam<ListCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env.signInDemoOwner());
        // The demo shop has no sales yet: two, one on a customer's name, for the invoice cards.
        const QJsonObject line{{QStringLiteral("id"), 2},
                               {QStringLiteral("quantity"), 2},
                               {QStringLiteral("amount"), 138.1}};
        // 0 stands for a sale without a customer: the body then has no customerId at all. 5 adds
        // that id, giving one invoice card without and one with a customer.
        for (const int customer : {0, 5}) {
            QJsonObject body{{QStringLiteral("product"), QJsonArray{line}},
                             {QStringLiteral("paymentType"), QStringLiteral("cash")},
                             {QStringLiteral("recievedAmount"), 300}};
            if (customer)
                body.insert(QStringLiteral("customerId"), customer);
            // The customer number also keeps the two sale keys apart, "cut-text-0" and
            // "cut-text-5". A sale that is not booked ends the set-up here, and the test body does
            // not run.
            ASSERT_EQ(OrderLedger::place(env.server().store(), QStringLiteral("1"),
                                         QStringLiteral("1"),
                                         QStringLiteral("cut-text-%1").arg(customer), body)
                          .status,
                      201);
        }
    }
    void TearDown() override
    {
        // googletest calls TearDown even when SetUp failed fatally, and then no scene was ever
        // built. The warnings have to be read before the scene is released.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    // Declared before the scene so that it is destroyed after it; the scene's views use this
    // environment.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

TEST_P(ListCutText, NoNameOrNumberIsCutShort)
{
    const ListCase &list = GetParam();
    scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                       list.width, list.height);
    ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
    env.router().go(QString::fromLatin1(list.location));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // The click comes only after the page has settled, since the tab has to exist and be in place.
    // The second wait covers what the click loads.
    if (list.tab) {
        scene->click(QString::fromLatin1(list.tab));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }
    QQuickItem *top = scene->window()->contentItem();
    // Every kind of card the case names has shown, with its rows' data.
    ASSERT_TRUE(TestWait::until([&] {
        // The prefixes are checked one by one, because a single combined search would be content
        // with one kind of card. Without this wait an empty list would pass the test, having no
        // text that could be cut.
        for (const char *prefix : list.roots) {
            if (rootsIn(top, {prefix}).isEmpty())
                return false;
        }
        return true;
    })) << scene->warnings().toStdString();
    // Cards may have appeared since the last wait, and truncation can only be judged once their
    // layout has come to rest.
    ASSERT_TRUE(env.waitUntilSettled(*scene));

    // All cut texts are gathered before the one check, so a failure lists every one of them with
    // the objectName of its card.
    QStringList cut;
    for (QQuickItem *root : rootsIn(top, list.roots))
        cut.append(cutTexts(root, root->objectName()));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The supplier cards are behind a second tab of the purchases page, hence the click on
// "purchasesTab_1". The supplier details cases name two whole items instead of a numbered family;
// a full name works as a prefix of itself.
INSTANTIATE_TEST_SUITE_P(ListScreens, ListCutText,
                         ::testing::Values(ListCase{"Customers1280",
                                                    "/dashboard?tab=customers",
                                                    nullptr,
                                                    {"customerCard_", "customerSummaryCard_"},
                                                    1280,
                                                    720},
                                           ListCase{"Customers400",
                                                    "/dashboard?tab=customers",
                                                    nullptr,
                                                    {"customerCard_", "customerSummaryCard_"},
                                                    400,
                                                    800},
                                           ListCase{"Invoices1280",
                                                    "/dashboard?tab=invoices",
                                                    nullptr,
                                                    {"invoiceCard_", "invoiceSummaryCard_"},
                                                    1280,
                                                    720},
                                           ListCase{"Invoices400",
                                                    "/dashboard?tab=invoices",
                                                    nullptr,
                                                    {"invoiceCard_", "invoiceSummaryCard_"},
                                                    400,
                                                    800},
                                           ListCase{"PurchaseOrders400",
                                                    "/dashboard?tab=purchases",
                                                    nullptr,
                                                    {"purchaseOrderCard_"},
                                                    400,
                                                    800},
                                           ListCase{"Suppliers1280",
                                                    "/dashboard?tab=purchases",
                                                    "purchasesTab_1",
                                                    {"supplierCard_"},
                                                    1280,
                                                    720},
                                           ListCase{"Suppliers400",
                                                    "/dashboard?tab=purchases",
                                                    "purchasesTab_1",
                                                    {"supplierCard_"},
                                                    400,
                                                    800},
                                           ListCase{"SupplierDetails1280",
                                                    "/supplier-details?id=1",
                                                    nullptr,
                                                    {"supplierCreateOrder", "supplierEdit"},
                                                    1280,
                                                    720},
                                           ListCase{"SupplierDetails400",
                                                    "/supplier-details?id=1",
                                                    nullptr,
                                                    {"supplierCreateOrder", "supplierEdit"},
                                                    400,
                                                    800}),
                         [](const ::testing::TestParamInfo<ListCase> &info) {
                             // Yields names such as
                             // ListScreens/ListCutText.NoNameOrNumberIsCutShort/Customers1280,
                             // which can be used in a test filter.
                             return std::string(info.param.name);
                         });

} // namespace
