// The sellers screens driven like a user would against the in-process stand-in service: add a
// seller, find them by search, change them, and the new seller signs in and sees only the shop
// they were added to; the cards fill the columns of the page's width and page as it scrolls.
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "password_hash.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A coroutine run under QCoro::waitFor. Phone and password are taken by value, so the coroutine
// keeps its own copies while suspended; `result` is only a pointer and must outlive the call. It
// stays empty on failure, which is how callers tell the outcome.
QCoro::Task<void> sellerFlowSignIn(QString phone, QString password,
                                   std::optional<UserSession> *result)
{
    try {
        LoginRequestModel request{.identifier = phone, .password = password};
        const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
        if (answer.isRight())
            *result = answer.rightValue();
        else
            ADD_FAILURE() << "sign-in failed: " << answer.leftValue().message.toStdString();
    } catch (const std::exception &error) {
        // ADD_FAILURE rather than an ASSERT macro, because a fatal assertion expands to a plain
        // `return`, which a coroutine may not contain.
        ADD_FAILURE() << "sign-in failed: " << error.what();
    }
}

// Each test starts signed in as the demo owner with the sellers page open and loaded. The tests
// act through `scene` and check the outcome in the service's own store, so a passing check means
// that the change really arrived there.
class SellersFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           1280, 720);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.signInDemoOwner());
        env.router().push(QStringLiteral("/sellers"));
        // Card names end in the user's id: this is user 3, Amit, whose record the first test
        // edits. Seeing the card proves that the list has loaded.
        ASSERT_TRUE(TestWait::until([&] { return scene->shown(QStringLiteral("sellerCard_3")); }));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    void TearDown() override
    {
        // The warnings are read from the scene's QML engine, so this has to come before the reset.
        // It also runs when SetUp stopped at an assertion; `scene` is already set by then.
        QStringList warnings = scene->qml().warnings();
        // Lines starting with "[API]" or "Error" do not count against the test; whatever else was
        // warned of fails it.
        warnings.removeIf([](const QString &warning) {
            return warning.startsWith(u"[API]") || warning.startsWith(u"Error");
        });
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        scene.reset();
    }

    DemoStore &store() { return env.server().store(); }

    // Scrolls the form to the item and clicks it, or types into it.
    void tap(const QString &objectName) const
    {
        scene->scrollTo(QStringLiteral("sellerFormScroll"), objectName);
        scene->click(objectName);
    }
    void type(const QString &field, const QString &text) const
    {
        // `field` is only the last part of the name: "phone" becomes "sellerFormInput_phone".
        const QString input = QStringLiteral("sellerFormInput_") + field;
        scene->scrollTo(QStringLiteral("sellerFormScroll"), input);
        scene->typeInto(input, text);
    }

    std::optional<QJsonObject> userWithPhone(const QString &phone)
    {
        // Compares the stored text exactly, so the number has to be given as the service keeps it,
        // as ten digits without country code or dash. Callers poll this to learn that a submitted
        // form has been stored.
        for (const QJsonValue &entry : store().list(QStringLiteral("users"))) {
            if (entry.toObject().value(u"phone").toString() == phone)
                return entry.toObject();
        }
        return std::nullopt;
    }

    // Opens the shop drop-down and picks the shop of that name from the keyboard.
    void chooseShop(const QString &name) const
    {
        QQuickItem *dropdown = scene->find(QStringLiteral("sellerFormShop"));
        ASSERT_NE(dropdown, nullptr);
        // The demo owner has two shops. The labels can be read only once both rows have arrived.
        ASSERT_TRUE(TestWait::until([&] { return dropdown->property("count").toInt() == 2; }));
        // Stays -1 when no label matches, which the assertion below turns into a failure before
        // any key is pressed.
        int target = -1;
        for (int row = 0; row < 2; ++row) {
            QString label;
            QMetaObject::invokeMethod(dropdown, "labelAt", Q_RETURN_ARG(QString, label),
                                      Q_ARG(int, row));
            if (label == name)
                target = row;
        }
        ASSERT_GE(target, 0);
        tap(QStringLiteral("sellerFormShopBox"));
        ASSERT_TRUE(TestWait::until([&] { return dropdown->property("open").toBool(); }));
        // With nothing selected the index is -1 and counting starts from row 0, so a target in row
        // 1 takes one Down press. The steps only go down: the wanted shop must not stand above the
        // one already selected.
        for (int step = std::max(0, dropdown->property("selectedIndex").toInt()); step < target;
             ++step)
            QTest::keyClick(scene->window(), Qt::Key_Down);
        QTest::keyClick(scene->window(), Qt::Key_Return);
        // A failed assertion here leaves only this helper, not the test that called it; the test
        // is still marked as failed.
        ASSERT_TRUE(TestWait::until(
            [&] { return scene->text(QStringLiteral("sellerFormShopText")) == name; }));
    }

    // Declared before `scene` and therefore destroyed after it, so the service outlives the views
    // that talk to it.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(SellersFlowsTest, AddsFindsAndChangesASellerWhoThenSignsInToTheirShopOnly)
{
    scene->click(QStringLiteral("sellersAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("sellerFormInput_firstName")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // The form has its shops to choose from.
    ASSERT_TRUE(TestWait::until([&] {
        return scene->find(QStringLiteral("sellerFormShop"))->property("count").toInt() == 2;
    }));

    // Nothing filled: every field says what it needs, and nothing is sent.
    tap(QStringLiteral("sellerFormSubmit"));
    for (const char *field : {"firstName", "lastName", "phone", "email", "password"})
        EXPECT_FALSE(
            scene->text(QStringLiteral("sellerFormFieldError_") + QLatin1String(field)).isEmpty())
            << field;

    chooseShop(QStringLiteral("Annapurna Mart Baner"));
    type(QStringLiteral("firstName"), QStringLiteral("Meera"));
    type(QStringLiteral("lastName"), QStringLiteral("Joshi"));
    // A pasted number with the country code and a dash is read as its ten digits.
    type(QStringLiteral("phone"), QStringLiteral("+91 98123-45678"));
    type(QStringLiteral("email"), QStringLiteral("meera@example.com"));
    type(QStringLiteral("password"), QStringLiteral("Counter@42"));
    tap(QStringLiteral("sellerFormSubmit"));
    ASSERT_TRUE(TestWait::until([&] {
        return userWithPhone(QStringLiteral("9812345678")).has_value();
    })) << AuthUiEnvironment::currentToast().toStdString();
    const QJsonObject meera = *userWithPhone(QStringLiteral("9812345678"));
    // Shop 2 is the "Annapurna Mart Baner" picked in the form.
    EXPECT_EQ(meera.value(u"shopId").toInteger(), 2);
    EXPECT_TRUE(PasswordHash::matches(meera.value(u"passwordHash").toString(), "Counter@42"));
    ASSERT_TRUE(TestWait::until([&] { return scene->shown(QStringLiteral("sellerCard_3")); }));

    // The list shows the active shop (1); Meera works in shop 2. A search finds Amit.
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    scene->typeInto(QStringLiteral("sellersSearchField"), QStringLiteral("amit"));
    // Amit's card may be on screen before the search, so seeing it proves little. The request log
    // shows that the text reached the service, in a query for active shop 1.
    ASSERT_TRUE(TestWait::until([&] {
        const auto log = env.server().server().requestLog();
        return std::any_of(log.begin(), log.end(), [](const DevRequest &request) {
            return request.path == u"/sellers/1" &&
                   request.queryValue(QStringLiteral("search")) == u"amit";
        });
    }));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("sellerCard_3")));

    // Amit's e-mail changes; the rest stays.
    QQuickItem *card = scene->shown(QStringLiteral("sellerCard_3"));
    ASSERT_NE(card, nullptr);
    QQuickItem *edit = nullptr;
    // Every card names its edit button alike, so the right one is found by being inside Amit's
    // card.
    for (QQuickItem *item : scene->findAll(QStringLiteral("sellerCardEdit"))) {
        if (card->isAncestorOf(item))
            edit = item;
    }
    ASSERT_NE(edit, nullptr);
    scene->click(edit);
    // Typing waits until the form holds Amit's present values; otherwise loading them could
    // overwrite the new e-mail.
    ASSERT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("sellerFormInput_email")) == "amit.patil@example.com";
    }));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("sellerFormShopText")) == "Annapurna Kirana Store";
    }));
    type(QStringLiteral("email"), QStringLiteral("amit@example.com"));
    tap(QStringLiteral("sellerFormSubmit"));
    ASSERT_TRUE(TestWait::until([&] {
        return store().get(QStringLiteral("users"), QStringLiteral("3"))->value(u"email") ==
               QJsonValue(QStringLiteral("amit@example.com"));
    }));
    const QJsonObject amit = *store().get(QStringLiteral("users"), QStringLiteral("3"));
    EXPECT_EQ(amit.value(u"phone").toString(), u"9876543212");
    // The edit typed no password, and the old one must still match: an untouched password field
    // may not replace the stored hash.
    EXPECT_TRUE(PasswordHash::matches(amit.value(u"passwordHash").toString(), "Demo@1234"));

    // Meera signs in with her phone and password and has her shop only.
    QCoro::waitFor(env.session().logout());
    std::optional<UserSession> session;
    QCoro::waitFor(
        sellerFlowSignIn(QStringLiteral("9812345678"), QStringLiteral("Counter@42"), &session));
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->user.shopId, u"2");
    // Fatal, because first() below needs a list that is not empty.
    ASSERT_EQ(session->shops.size(), 1);
    EXPECT_EQ(session->shops.first().id, u"2");
}

TEST_F(SellersFlowsTest, CardsFillThePagesColumnsAndTheNextPageLoadsAtTheEnd)
{
    // Twenty-four sellers in shop 1: three pages of eight.
    for (int n = 1; n <= 23; ++n) {
        // Amit is the twenty-fourth. The number is padded to two digits, so n = 1 gives 9800000001
        // and n = 23 gives 9800000023: ten digits each and no two alike.
        const QJsonObject seller{
            {"name", QStringLiteral("Seller %1").arg(n)},
            {"email", QStringLiteral("seller%1@example.com").arg(n)},
            {"phone", QStringLiteral("98000000%1").arg(n, 2, 10, QChar(u'0'))},
            {"role", "SELLER"},
            {"shopId", 1},
            {"shopIds", QJsonArray{1}},
            {"status", "ACTIVE"},
        };
        ASSERT_TRUE(store().insert(QStringLiteral("users"), seller).has_value());
    }
    // The sellers went straight into the store, behind the open page's back. Leaving it and
    // waiting until it is gone makes the next push open a new page that loads them.
    env.router().pop();
    ASSERT_TRUE(scene->waitGone(QStringLiteral("sellersPage")));
    env.router().push(QStringLiteral("/sellers"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("sellersList")));

    // How many columns the cards the grid holds stand in (kept-aside cards not counted).
    const auto columns = [&] {
        // Counts the different left edges of the visible cards: eight cards in rows of three share
        // three edges, giving 3. Rounding keeps fractions of a pixel from counting as further
        // columns. Without a grid the result is 0, so a poll simply tries again.
        QQuickItem *grid = scene->shown(QStringLiteral("sellersList"));
        QSet<int> lefts;
        for (int index = 0; grid && index < grid->property("count").toInt(); ++index) {
            QQuickItem *card = nullptr;
            QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                                      Q_ARG(int, index));
            // itemAtIndex gives null for a row the grid has not built a card for.
            if (card && card->isVisible())
                lefts.insert(qRound(card->mapToScene(QPointF(0, 0)).x()));
        }
        return lefts.size();
    };
    // At least eight, not exactly: the next page may already have come in.
    ASSERT_TRUE(TestWait::until([&] {
        return scene->shown(QStringLiteral("sellersList"))->property("count").toInt() >= 8;
    }));
    EXPECT_TRUE(TestWait::until([&] { return columns() == 3; })) << columns();

    // Each page that arrives moves the end further down, so every poll scrolls there again: 8, 16,
    // then 24. The exact match also fails if a page were added twice.
    ASSERT_TRUE(TestWait::until([&] {
        QQuickItem *grid = scene->shown(QStringLiteral("sellersList"));
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        return grid->property("count").toInt() == 24;
    }));

    struct Case
    {
        int width;
        int columns;
    };
    // Narrower twice, then wide again, so the grid has to give up columns and also win them back.
    for (const Case c : {Case{800, 2}, Case{500, 1}, Case{1100, 3}}) {
        SCOPED_TRACE(c.width);
        scene->window()->resize(c.width, 720);
        EXPECT_TRUE(TestWait::until([&] { return columns() == c.columns; })) << columns();
    }
}
