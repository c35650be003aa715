// The receipt settings page driven by clicks against the in-process stand-in: reached from the
// profile's settings menu, every card changed, saved from the action bar and read back after
// reopening, with the shop's tax settings untouched; the compact layout's header save; a test
// print that fails shows its failure.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "features/receipt_settings/scripted_printer_service.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Changes receipt settings through the page and checks the outcome on the preview paper, in the
// toast and save status, and in the settings document of the service's store. SetUp puts the
// scripted printer and the language in place before a test builds its app with openScene(), which
// also signs in; openPage() or the profile tile then leads to the page. The window size passed to
// openScene() decides the layout, and with it the scroll area and save button a test must use.
// TearDown reads the scene's warnings before destroying it.
class ReceiptSettingsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before the scene exists, so the app finds this printer when it asks for one.
        // The lambda holds its own shared_ptr, so the printer lives as long as the factory does.
        ServiceRegistry::instance().registerSingleton<PrinterService>(
            [service = printer] { return service; });
        // AppLanguage is handed a raw pointer and the fixture keeps ownership, which is why
        // TearDown has to unhook it before the cubit is freed.
        language = std::make_unique<LanguageCubit>();
        AppLanguage::instance().follow(language.get());
    }
    void TearDown() override
    {
        // The scene is null when a test stops before openScene(), so there may be no warnings to
        // read.
        if (scene) {
            EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
        }
        // The order matters: the scene goes while the language is still followed, then the raw
        // pointer is dropped, and the cubit is freed last.
        scene.reset();
        AppLanguage::instance().follow(nullptr);
        language.reset();
    }

    // 1280 x 720 gives the layout with the save bar; 400 x 800 gives the compact one, which has a
    // save button in its header instead.
    void openScene(int width, int height)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           width, height);
        // A null window means the QML did not come up, and the warnings then say why.
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.signInDemoOwner());
    }

    // Opens the page by route and waits for the loaded settings.
    void openPage()
    {
        env.router().push(QStringLiteral("/receipt-settings"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("receiptPreviewPaper")));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Reads the document straight from the service's store, so a check sees what was kept and not
    // what the page claims. Without a document the object is empty, and a lookup in it gives an
    // undefined value that equals none of the expected ones.
    QJsonObject storedSettings()
    {
        return env.server()
            .store()
            .get(QStringLiteral("shop_settings"), QStringLiteral("1"))
            .value_or(QJsonObject());
    }

    // The paper must be on screen: shown() gives null for an item that is not, and the result is
    // used unchecked.
    QStringList previewLines() const
    {
        return scene->shown(QStringLiteral("receiptPreviewPaper"))
            ->property("textLines")
            .toStringList();
    }

    // Scrolls a control into view and clicks it. This works in the wide layout; the compact one
    // scrolls in receiptCompactScroll.
    void section(const QString &name) const
    {
        scene->scrollTo(QStringLiteral("receiptSectionsScroll"), name);
        scene->click(name);
    }

    // Declared first, so the environment and its server are destroyed after the members below, the
    // scene included.
    AuthUiEnvironment env;
    std::shared_ptr<ScriptedPrinterService> printer = std::make_shared<ScriptedPrinterService>();
    std::unique_ptr<LanguageCubit> language;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(ReceiptSettingsPageTest, EveryCardChangedIsSavedAndShownAgainAfterReopening)
{
    openScene(1280, 720);
    env.router().push(QStringLiteral("/profile"));
    // The tiles move down once the shop's details arrive; click only after that and the page's
    // entry transition.
    ASSERT_TRUE(TestWait::until([&] { return scene->text("profileStoreName") != ""; }));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    scene->scrollTo(QStringLiteral("profileScroll"), QStringLiteral("profileTile_receiptSettings"));
    scene->click(QStringLiteral("profileTile_receiptSettings"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("receiptPreviewPaper")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    EXPECT_EQ(scene->text(QStringLiteral("receiptSaveStatus")), "All changes saved");
    // The bar is there but disabled, because nothing has been changed yet.
    EXPECT_FALSE(scene->shown(QStringLiteral("receiptSaveBar"))->isEnabled());

    section(QStringLiteral("receiptTemplate_detailed"));
    scene->typeInto(QStringLiteral("receiptHeaderField"), QStringLiteral("Fresh every morning"));
    section(QStringLiteral("receiptToggle_showCashierNameSwitch"));
    section(QStringLiteral("receiptToggle_showBarcodeSwitch"));
    scene->scrollTo(QStringLiteral("receiptSectionsScroll"), QStringLiteral("receiptFooterField"));
    scene->typeInto(QStringLiteral("receiptFooterField"), QStringLiteral("No exchange"));
    section(QStringLiteral("receiptBrandingLogoSwitch"));
    section(QStringLiteral("receiptPaper_mm80"));
    section(QStringLiteral("receiptFont_large"));
    // One press is expected to store 2 copies, so the count starts at 1.
    section(QStringLiteral("receiptCopiesIncrement"));
    section(QStringLiteral("receiptToggle_automaticWeightSwitch"));
    section(QStringLiteral("receiptToggle_autoPrintOnSaleSwitch"));
    section(QStringLiteral("receiptToggle_whatsappReceiptSwitch"));
    section(QStringLiteral("receiptToggle_emailReceiptSwitch"));
    section(QStringLiteral("receiptConnection_usb"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("receiptComingSoon")));

    // The preview follows the edits as they are made.
    ASSERT_TRUE(TestWait::until([&] { return previewLines().contains("Fresh every morning"); }));
    EXPECT_TRUE(previewLines().contains(QStringLiteral("No exchange")));
    EXPECT_EQ(scene->text(QStringLiteral("receiptSaveStatus")), "Unsaved changes");

    // The toast is awaited before the store is read, since the save is a call to the service that
    // ends some time after the click.
    scene->click(QStringLiteral("receiptSaveBar"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Receipt settings saved")))
        << AuthUiEnvironment::currentToast().toStdString();
    const QJsonObject stored = storedSettings();
    // Each switch was clicked once, so a stored value is the opposite of where it started:
    // automatic printing was on and is expected false, the others were off. Some stored names
    // differ from the page's, as with showCashierName, kept as showCashierOnInvoice, and
    // autoPrintOnSale, kept as autoPrintDigital.
    const QJsonObject expected{
        {QStringLiteral("receiptTemplate"), QStringLiteral("DETAILED")},
        {QStringLiteral("headerText"), QStringLiteral("Fresh every morning")},
        {QStringLiteral("footerText"), QStringLiteral("No exchange")},
        {QStringLiteral("showCashierOnInvoice"), true},
        {QStringLiteral("showBarcodeOnInvoice"), true},
        {QStringLiteral("showLogoOnInvoice"), true},
        {QStringLiteral("paperWidth"), QStringLiteral("MM_80")},
        {QStringLiteral("fontSize"), QStringLiteral("LARGE")},
        {QStringLiteral("printCopies"), 2},
        {QStringLiteral("automaticWeight"), true},
        {QStringLiteral("autoPrintDigital"), false},
        {QStringLiteral("whatsappReceiptEnabled"), true},
        {QStringLiteral("emailReceiptEnabled"), true},
        {QStringLiteral("printerConnection"), QStringLiteral("USB")},
        // The shop's tax settings, which this page never touches, are as they were.
        {QStringLiteral("defaultGstRate"), 5},
        {QStringLiteral("pricesIncludeTax"), true},
    };
    // Compared field by field, so other fields in the document do not matter, a missing one fails,
    // and the message names the key.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(stored.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(scene->text(QStringLiteral("receiptSaveStatus")), "All changes saved");

    scene->click(QStringLiteral("receiptSettingsBack"));
    // The page was pushed over the profile, so going back must end there before the page is opened
    // a second time.
    ASSERT_TRUE(TestWait::until([&] { return env.router().currentLocation() == "/profile"; }));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    openPage();
    ASSERT_TRUE(TestWait::until([&] { return previewLines().contains("Fresh every morning"); }));
    EXPECT_EQ(scene->text(QStringLiteral("receiptCopies")), "2");
    EXPECT_TRUE(scene->shown(QStringLiteral("receiptComingSoon")));
    // The switches read the saved copy again.
    for (const char *field :
         {"showCashierName", "showBarcode", "whatsappReceipt", "emailReceipt"}) {
        // The clicks went to the names ending in Switch; the checked state is read from the item
        // named without that ending.
        const QQuickItem *toggle = scene->find(QStringLiteral("receiptToggle_") + field);
        ASSERT_NE(toggle, nullptr) << field;
        EXPECT_TRUE(toggle->property("checked").toBool()) << field;
    }
    const QStringList lines = previewLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith("Cashier");
    })) << lines.join(u'\n').toStdString();
}

TEST_F(ReceiptSettingsPageTest, TheCompactHeaderSavesAndAFailedTestPrintSaysSo)
{
    openScene(400, 800);
    openPage();
    // shown() gives null here: the compact layout has no save bar on screen at all, not merely a
    // disabled one.
    EXPECT_FALSE(scene->shown(QStringLiteral("receiptSaveBar")));
    scene->scrollTo(QStringLiteral("receiptCompactScroll"), QStringLiteral("receiptTestPrint"));
    // The test has set up no connection on the scripted printer, so the print fails with the
    // message awaited below.
    scene->click(QStringLiteral("receiptTestPrint"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Printer is not connected.")))
        << AuthUiEnvironment::currentToast().toStdString();

    scene->scrollTo(QStringLiteral("receiptCompactScroll"),
                    QStringLiteral("receiptToggle_showBarcodeSwitch"));
    scene->click(QStringLiteral("receiptToggle_showBarcodeSwitch"));
    scene->scrollTo(QStringLiteral("receiptCompactScroll"), QStringLiteral("receiptPreviewPaper"));
    scene->click(QStringLiteral("receiptSaveHeader"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Receipt settings saved")))
        << AuthUiEnvironment::currentToast().toStdString();
    // The header button must reach the same stored field as the save bar does in the wide layout.
    EXPECT_EQ(storedSettings().value(u"showBarcodeOnInvoice"), QJsonValue(true));
}

TEST_F(ReceiptSettingsPageTest, AFooterOverItsLimitIsKeptWholeAndToldToBeShortened)
{
    openScene(1280, 720);
    openPage();
    // The phrase has 32 characters with its closing space, so four of them make 128, eight over
    // the limit of 120.
    const QString footer = QStringLiteral("Thank you for shopping with us! ").repeated(4);
    ASSERT_GT(footer.size(), 120);
    scene->scrollTo(QStringLiteral("receiptSectionsScroll"), QStringLiteral("receiptFooterField"));
    scene->typeInto(QStringLiteral("receiptFooterField"), footer);
    // The field must keep the 128 characters, the last space included, and not cut them at the
    // limit.
    EXPECT_EQ(scene->text(QStringLiteral("receiptFooterField")), footer);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("receiptFooterTooLong")));
    EXPECT_EQ(scene->text(QStringLiteral("receiptFooterTooLong")),
              "The footer can hold at most 120 characters. Shorten it to save.");
    // The text has changed, yet the bar stays disabled until the footer is short enough.
    EXPECT_FALSE(scene->shown(QStringLiteral("receiptSaveBar"))->isEnabled());
}
