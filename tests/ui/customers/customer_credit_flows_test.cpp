// The customer book and the credit book driven by clicks through the root view and the router,
// signed in as the demo owner against the in-process stand-in service: a customer added with an
// opening due, sold to on credit at the sale screen, the ledger with the sale's charge, a
// payment, the balance filter and a search by a Hindi name, and failed loads.
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "core/widgets/app_snackbar.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "platform/state/keyed_list_model.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace {

const QString shop = QStringLiteral("1");
const QString basmatiCard = QStringLiteral("posProductCard_2"); // 138.10 a piece, 5 % GST

class CustomerCreditFlows : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(env.signInDemoOwner()); }

    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    void open(const QString &location, int width = 1280, int height = 720)
    {
        if (!scene) {
            scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                               width, height);
            ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        }
        env.router().go(location);
        settle();
    }

    void push(const QString &location)
    {
        env.router().push(location);
        settle();
    }

    // Waits until the router's view shows the router's top page, slid in.
    void settle() { ASSERT_TRUE(env.waitUntilSettled(*scene)); }

    // Types any text, Devanagari included, into the field with the keys.
    void typeText(const QString &objectName, const QString &typed) const
    {
        scene->click(objectName);
        QTest::keyClick(scene->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(scene->window(), Qt::Key_Delete);
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, scene->window(), Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }

    // The customers screen's list: whether it holds the customer (a card scrolled away or kept
    // for reuse still has its item), and how many it holds.
    KeyedListModel *customerList() const
    {
        const QQuickItem *grid = scene->shown(QStringLiteral("customersGrid"));
        return grid ? grid->property("model").value<KeyedListModel *>() : nullptr;
    }
    bool waitListed(const QString &customerId, bool listed) const
    {
        return TestWait::until([&] {
            const KeyedListModel *list = customerList();
            return list && (list->indexOfKey(customerId) >= 0) == listed;
        });
    }
    int listedCount() const { return customerList() ? customerList()->count() : -1; }

    std::optional<QJsonObject> customerNamed(const QString &name)
    {
        for (const QJsonValue &row : env.server().store().list(CustomerBook::collection)) {
            if (row.toObject().value(u"name").toString() == name)
                return row.toObject();
        }
        return std::nullopt;
    }

    int requestsTo(HttpMethod method, const QString &path)
    {
        int count = 0;
        for (const DevRequest &request : env.server().server().requestLog())
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }

    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(CustomerCreditFlows, ACustomerAddedAtTheSaleBuysOnCreditAndPaysPartOfIt)
{
    // At the sale, the customer picker's "Add new customer" opens the form.
    open(QStringLiteral("/dashboard?tab=pos"));
    scene->click(basmatiCard);
    scene->click(QStringLiteral("posProceedToPay"));
    scene->click(QStringLiteral("posCustomerPicker"));
    scene->click(QStringLiteral("posAddNewCustomer"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addCustomerPage")));
    settle();

    // A nine-digit phone is refused under its field and nothing is sent.
    scene->typeInto(QStringLiteral("customerFormInput_name"), QStringLiteral("Meera Nair"));
    scene->typeInto(QStringLiteral("customerFormInput_phone"), QStringLiteral("987650001"));
    scene->typeInto(QStringLiteral("customerFormInput_openingBalance"), QStringLiteral("500"));
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("customerFormFieldError_phone")));
    EXPECT_EQ(requestsTo(HttpMethod::Post, QStringLiteral("/customers")), 0);

    // The opening balance says which way it goes; "customer owes" is a due.
    EXPECT_EQ(scene->text(QStringLiteral("customerBalanceMeaning")),
              QStringLiteral("The customer owes this amount to the shop"));
    scene->typeInto(QStringLiteral("customerFormInput_phone"), QStringLiteral("9876500011"));
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addCustomerPage")));
    const std::optional<QJsonObject> added = customerNamed(QStringLiteral("Meera Nair"));
    ASSERT_TRUE(added.has_value());
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(*added), -500);
    const QString id = DemoStore::idText(added->value(u"id"));

    // Back at the sale the new customer is chosen; nothing taken puts the bill on the account.
    ASSERT_TRUE(scene->waitText(QStringLiteral("posCustomerName"), QStringLiteral("Meera Nair")));
    scene->typeInto(QStringLiteral("posAmountReceived"), QStringLiteral("0"));
    ASSERT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("posSettlementBadge")) ==
               QStringLiteral("Udhaar · ₹145.00");
    })) << scene->text(QStringLiteral("posSettlementBadge")).toStdString();
    scene->click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::until([&] {
        return CreditLedger::balanceOf(*customerNamed(QStringLiteral("Meera Nair"))) < -500;
    }));
    const double afterSale = CreditLedger::balanceOf(*customerNamed(QStringLiteral("Meera Nair")));
    EXPECT_NEAR(afterSale, -645, 0.01);

    // Her ledger shows the sale's charge on top of the opening due, and the new balance.
    open(QStringLiteral("/credit-detail?id=") + id + QStringLiteral("&name=Meera%20Nair"));
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("creditLedgerBalance"), QStringLiteral("Balance ₹645")))
        << scene->text(QStringLiteral("creditLedgerBalance")).toStdString();
    EXPECT_EQ(scene->text(QStringLiteral("creditLedgerCount")), QStringLiteral("2 transactions"));
    EXPECT_EQ(scene->text(QStringLiteral("creditHeaderTitle")), QStringLiteral("Meera Nair"));
    // The payment box that arrived with the account is shown whole, above the entries.
    const QQuickItem *ledgerList = scene->shown(QStringLiteral("creditLedgerList"));
    ASSERT_NE(ledgerList, nullptr);
    EXPECT_DOUBLE_EQ(ledgerList->property("contentY").toReal(),
                     ledgerList->property("originY").toReal());

    // A payment of 200 recorded with a double tap is one entry, and the balance moves.
    scene->click(QStringLiteral("creditRecordPayment"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("creditEntryInput_amount")));
    scene->typeInto(QStringLiteral("creditEntryInput_amount"), QStringLiteral("200"));
    QQuickItem *save = scene->shown(QStringLiteral("creditEntrySave"));
    ASSERT_NE(save, nullptr);
    scene->click(save);
    scene->click(save);
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("creditLedgerBalance"), QStringLiteral("Balance ₹445")));
    EXPECT_EQ(scene->text(QStringLiteral("creditLedgerCount")), QStringLiteral("3 transactions"));
    EXPECT_EQ(requestsTo(HttpMethod::Post, QStringLiteral("/customers/") + id +
                                               QStringLiteral("/credit-account/transaction")),
              1);
    EXPECT_NEAR(CreditLedger::balanceOf(*customerNamed(QStringLiteral("Meera Nair"))), -445, 0.001);

    // Her detail's spend chart has the sale in this month's bar, the last of six; a tap on it
    // tells the month and the amount.
    open(QStringLiteral("/customer-detail?id=") + id);
    ASSERT_TRUE(scene->waitText(QStringLiteral("spendTrendAmount_5"), QStringLiteral("₹145")))
        << scene->text(QStringLiteral("spendTrendAmount_5")).toStdString();
    for (int month = 0; month < 5; ++month)
        EXPECT_EQ(scene->text(QStringLiteral("spendTrendAmount_%1").arg(month)), QString());
    scene->click(QStringLiteral("spendTrendBar_5"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("spendTrendSelectedText")));
    EXPECT_TRUE(scene->text(QStringLiteral("spendTrendSelectedText")).endsWith(u"145"))
        << scene->text(QStringLiteral("spendTrendSelectedText")).toStdString();
}

TEST_F(CustomerCreditFlows, TheDueFilterAndAHindiSearchFindTheCustomer)
{
    const auto hindi = env.server().store().insert(
        CustomerBook::collection, {{"shopId", 1},
                                   {"name", QStringLiteral("सुनीता देवी")},
                                   {"phone", "9811100022"},
                                   {"creditAccount", QJsonObject{{"balance", -300}}},
                                   {"createdAt", "2024-05-01T10:00:00.000Z"}});
    ASSERT_TRUE(hindi.has_value());
    const QString hindiId = DemoStore::idText(hindi->value(u"id"));
    const QString card = QStringLiteral("customerCard_") + hindiId;
    open(QStringLiteral("/customers"));
    ASSERT_TRUE(scene->waitShown(card));

    // "With due" keeps the customers who owe: Neha Kulkarni's balance is cleared.
    scene->click(QStringLiteral("customerFilter_withDue"));
    ASSERT_TRUE(waitListed(QStringLiteral("1"), false));
    EXPECT_TRUE(waitListed(hindiId, true));
    EXPECT_TRUE(waitListed(QStringLiteral("3"), true)); // Sunita Pawar owes 450

    // A search by the Hindi name finds her alone.
    typeText(QStringLiteral("customerSearchField"), QStringLiteral("सुनीता"));
    ASSERT_TRUE(waitListed(QStringLiteral("3"), false))
        << scene->text(QStringLiteral("customerSearchField")).toStdString();
    EXPECT_TRUE(waitListed(hindiId, true));
    EXPECT_EQ(listedCount(), 1);
    bool searched = false;
    for (const DevRequest &request : env.server().server().requestLog())
        searched = searched ||
                   request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded) ==
                       QStringLiteral("सुनीता");
    EXPECT_TRUE(searched);
}

TEST_F(CustomerCreditFlows, AFailedLoadShowsRetryAndNeverStandInRows)
{
    // The customer list, the credit list and a ledger each say that they failed, and Retry
    // loads them once the service answers.
    const struct
    {
        const char *location;
        const char *failing;
        const char *errorView;
        const char *retry;
        const char *shownAfter;
    } screens[] = {
        {"/credit", "/customers", "creditError", "creditMessageAction", "creditAccountCard_1"},
        {"/credit-detail?id=3&name=Sunita%20Pawar", "/customers/3/credit-account/transactions",
         "creditLedgerError", "creditLedgerMessageAction", "creditEntry_1"},
        {"/customers", "/customers", "customersError", "customersMessageAction", "customerCard_1"},
    };
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.location);
        env.server().server().injectFault(QString::fromLatin1(screen.failing),
                                          {.status = 503, .times = -1});
        open(QString::fromLatin1(screen.location));
        ASSERT_TRUE(scene->waitShown(QString::fromLatin1(screen.errorView)));
        EXPECT_EQ(scene->shown(QString::fromLatin1(screen.shownAfter)), nullptr);
        env.server().server().clearFaults();
        KitScene::dismissToast();
        scene->click(QString::fromLatin1(screen.retry));
        EXPECT_TRUE(scene->waitShown(QString::fromLatin1(screen.shownAfter)));
        EXPECT_EQ(scene->qmlWarnings(), QString());
        scene.reset();
    }
}

TEST_F(CustomerCreditFlows, AFailedRefreshKeepsTheCardsAndTellsTheErrorOnce)
{
    open(QStringLiteral("/customers"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("customerCard_1")));
    KitScene::dismissToast();
    QStringList told;
    QObject::connect(&AppSnackbar::instance(), &AppSnackbar::currentChanged, scene->window(), [&] {
        if (const AppSnackbarController *current = AppSnackbar::instance().current())
            told.append(current->typeName() + QStringLiteral(": ") + current->message());
    });

    // A refresh the service refuses leaves the cards and says why, as one error toast.
    env.server().server().injectFault(QStringLiteral("/customers"), {.status = 503, .times = -1});
    QObject *listing =
        scene->shown(QStringLiteral("customersPage"))->property("listing").value<QObject *>();
    ASSERT_NE(listing, nullptr);
    QMetaObject::invokeMethod(listing, "reload");
    ASSERT_TRUE(TestWait::until([&] { return !told.isEmpty(); }));
    const QString shown = listing->property("errorMessage").toString();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(told, QStringList{QStringLiteral("error: ") + shown});
    EXPECT_NE(scene->shown(QStringLiteral("customerCard_1")), nullptr);
    EXPECT_EQ(scene->shown(QStringLiteral("customersError")), nullptr);

    // The next failed refresh is told again, once.
    KitScene::dismissToast();
    QMetaObject::invokeMethod(listing, "reload");
    ASSERT_TRUE(TestWait::until([&] { return told.size() >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 2);
    env.server().server().clearFaults();
}

// The credit entry sheet tells its own failed save: the toast shows over the open sheet, which
// keeps what was typed.
TEST_F(CustomerCreditFlows, AnEntrySavedWithoutAVerdictIsToldAboveTheOpenSheet)
{
    open(QStringLiteral("/credit-detail?id=3&name=Sunita%20Pawar"), 400, 800);
    scene->click(QStringLiteral("creditRecordPayment"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("creditEntryInput_amount")));
    scene->typeInto(QStringLiteral("creditEntryInput_amount"), QStringLiteral("120"));
    // A proxy's 504 after the service booked the entry.
    env.server().server().injectFault(QStringLiteral("/customers/3/credit-account/transaction"),
                                      Fault{.status = 504, .holdAnswer = true});
    scene->click(QStringLiteral("creditEntrySave"));

    const QString told = AppLocalizations::tr(QStringLiteral("credit_entry_may_be_saved"));
    ASSERT_TRUE(TestWait::until([&] { return scene->text(QStringLiteral("toastMessage")) == told; }))
        << scene->text(QStringLiteral("toastMessage")).toStdString();
    QQuickItem *card = scene->shown(QStringLiteral("toastCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TestWait::until([card] { return card->property("incomingValue").toReal() >= 1; }));
    ASSERT_TRUE(scene->shown(QStringLiteral("creditEntrySave")))
        << "the sheet stays open after a failed save";
    const QQuickItem *message = scene->shown(QStringLiteral("toastMessage"));
    const QPointF centre =
        message->mapToScene(QPointF(message->width() / 2, message->height() / 2));
    QQuickItem *top = scene->drawnAt(centre);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == card || card->isAncestorOf(top))
        << "drawn on top: " << top->metaObject()->className() << " "
        << top->objectName().toStdString();

    const QString folder = qEnvironmentVariable("QUILLO_CREDIT_SHOTS");
    if (folder.isEmpty())
        return;
    auto *theme = scene->find(QStringLiteral("quilloApp"))->property("appTheme").value<QObject *>();
    for (const char *mode : {"light", "dark"}) {
        QMetaObject::invokeMethod(theme, "setThemeMode", Q_ARG(QString, QString::fromLatin1(mode)));
        TestWait::quietWindow(); // the theme's change of colours has ended
        AppSnackbar::error(told); // as the sheet told it, fresh for the picture
        QQuickItem *shownCard = scene->shown(QStringLiteral("toastCard"));
        ASSERT_TRUE(shownCard);
        ASSERT_TRUE(TestWait::until(
            [shownCard] { return shownCard->property("incomingValue").toReal() >= 1; }));
        scene->window()->grabWindow().save(
            QDir(folder).filePath(QStringLiteral("79-credit-entry-toast-%1.png")
                                      .arg(QString::fromLatin1(mode))));
    }
    QMetaObject::invokeMethod(theme, "setThemeMode", Q_ARG(QString, QStringLiteral("light")));
}

// The ledger entry sheet after the service said an earlier attempt went through: that entry is
// settled, so the next save is an entry of its own. Its save that gets no verdict keeps its new
// key, and the unchanged retry records it once.
TEST_F(CustomerCreditFlows, AnEntrySavedAfterTheEarlierAttemptWentThroughIsRecordedAnew)
{
    open(QStringLiteral("/credit-detail?id=3&name=Sunita%20Pawar"), 400, 800);
    const auto balance = [&] {
        return CreditLedger::balanceOf(
            *env.server().store().get(CustomerBook::collection, QStringLiteral("3")));
    };
    const double before = balance();
    const QString path = QStringLiteral("/customers/3/credit-account/transaction");
    const QString mayBeSaved = AppLocalizations::tr(QStringLiteral("credit_entry_may_be_saved"));
    scene->click(QStringLiteral("creditRecordPayment"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("creditEntryInput_amount")));
    scene->typeInto(QStringLiteral("creditEntryInput_amount"), QStringLiteral("120"));
    env.server().server().injectFault(path, Fault{.status = 504, .holdAnswer = true});
    scene->click(QStringLiteral("creditEntrySave"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeSaved));
    KitScene::dismissToast();

    scene->typeInto(QStringLiteral("creditEntryInput_amount"), QStringLiteral("150"));
    scene->click(QStringLiteral("creditEntrySave"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"))));
    KitScene::dismissToast();

    // The second save after it is a new entry; it gets no verdict, and nothing was recorded.
    env.server().server().injectFault(path, Fault{.status = 503});
    scene->click(QStringLiteral("creditEntrySave"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeSaved));
    KitScene::dismissToast();
    // The third, unchanged, goes with the same new key and is recorded.
    scene->click(QStringLiteral("creditEntrySave"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("creditEntrySave")));
    EXPECT_DOUBLE_EQ(balance() - before, 270) << "120 once, then 150 once";
}

// The customer form after the service said an earlier attempt went through: the next save is a
// new customer, which the service refuses for the phone of the one saved, naming it; with another
// phone it is saved.
TEST_F(CustomerCreditFlows, ACustomerSavedAfterTheEarlierAttemptWentThroughIsSavedAnew)
{
    open(QStringLiteral("/customers"));
    push(QStringLiteral("/add-customer"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addCustomerPage")));
    scene->typeInto(QStringLiteral("customerFormInput_name"), QStringLiteral("Meera Nair"));
    scene->typeInto(QStringLiteral("customerFormInput_phone"), QStringLiteral("9876500011"));
    // The fault meets the save, not the reads of the list under the form.
    env.server().server().injectFault(QStringLiteral("/customers"),
                                      Fault{.status = 504, .holdAnswer = true, .method = "POST"});
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("toast_customer_add_may_be_saved"))));
    KitScene::dismissToast();
    scene->typeInto(QStringLiteral("customerFormInput_name"), QStringLiteral("Meera R. Nair"));
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"))));
    KitScene::dismissToast();

    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(TestWait::until([] {
        return AuthUiEnvironment::currentToast().contains(QStringLiteral("Meera Nair"));
    })) << AuthUiEnvironment::currentToast().toStdString();
    KitScene::dismissToast();
    scene->typeInto(QStringLiteral("customerFormInput_phone"), QStringLiteral("9876500012"));
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addCustomerPage")));
    EXPECT_TRUE(customerNamed(QStringLiteral("Meera Nair")).has_value());
    ASSERT_TRUE(customerNamed(QStringLiteral("Meera R. Nair")).has_value());
    EXPECT_EQ(customerNamed(QStringLiteral("Meera R. Nair"))->value(u"phone").toString(),
              QStringLiteral("9876500012"));
}

// The customer form in Hindi: a customer saved without a verdict, then saved again with the name
// changed, is told in Hindi that the first save went through; the form stays as typed.
TEST_F(CustomerCreditFlows, AChangedResendOfANewCustomerIsToldInTheLanguageShown)
{
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    language.setLanguage(QStringLiteral("hi"));
    ASSERT_TRUE(TestWait::until([] { return AppLanguage::currentCode() == u"hi"; }));
    open(QStringLiteral("/add-customer"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addCustomerPage")));
    scene->typeInto(QStringLiteral("customerFormInput_name"), QStringLiteral("Meera Nair"));
    scene->typeInto(QStringLiteral("customerFormInput_phone"), QStringLiteral("9876500011"));
    env.server().server().injectFault(QStringLiteral("/customers"),
                                      Fault{.status = 504, .holdAnswer = true});
    scene->click(QStringLiteral("customerFormSave"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("toastMessage"),
                                AppLocalizations::tr(QStringLiteral("toast_customer_add_may_be_saved"))));
    KitScene::dismissToast();

    scene->typeInto(QStringLiteral("customerFormInput_name"), QStringLiteral("Meera R. Nair"));
    scene->click(QStringLiteral("customerFormSave"));
    const QString told = AppLocalizations::get(QStringLiteral("error_earlier_attempt_done"),
                                               QStringLiteral("hi"));
    EXPECT_TRUE(scene->waitText(QStringLiteral("toastMessage"), told))
        << scene->text(QStringLiteral("toastMessage")).toStdString();
    EXPECT_TRUE(scene->shown(QStringLiteral("addCustomerPage"))) << "the form stays";
    EXPECT_TRUE(customerNamed(QStringLiteral("Meera Nair")).has_value());
    EXPECT_FALSE(customerNamed(QStringLiteral("Meera R. Nair")).has_value());

    const QString folder = qEnvironmentVariable("QUILLO_CREDIT_SHOTS");
    if (!folder.isEmpty()) {
        QQuickItem *card = scene->shown(QStringLiteral("toastCard"));
        ASSERT_TRUE(card);
        ASSERT_TRUE(
            TestWait::until([card] { return card->property("incomingValue").toReal() >= 1; }));
        scene->window()->grabWindow().save(
            QDir(folder).filePath(QStringLiteral("79-customer-form-changed-resend-hi.png")));
    }
    language.setLanguage(QStringLiteral("en"));
    AppLanguage::instance().follow(nullptr);
}
