// The receipt settings data layer against the in-process stand-in: the round trip of every
// field, the shop's tax settings kept by a save that does not touch them, the per-shop cache
// and what each kind of answer (or none) gives.
#include "receipt_settings_test_support.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// An empty answer, which outcomeOf calls "threw", and a left both come out as nullopt. That is
// enough where a test only asks whether there is a result; one that must tell a thrown call from
// an answered failure uses outcomeOf or looks at the answer itself.
template <typename T> std::optional<T> rightOf(const std::optional<Either<Failure, T>> &answer)
{
    if (!answer || answer->isLeft())
        return std::nullopt;
    return answer->rightValue();
}

// "taken", or the failure's kind and text.
QString outcomeOf(const std::optional<Either<Failure, bool>> &answer)
{
    // This has to come first: the checks below dereference the answer, which is undefined for an
    // empty optional.
    if (!answer)
        return QStringLiteral("threw");
    if (answer->isRight())
        return QStringLiteral("taken");
    const Failure &failure = answer->leftValue();
    // The kind goes in front of the message so that one string comparison covers both, as in
    // "network receipt_err_test_print_offline". A failure that is not a network failure counts as
    // "server".
    return (failure.isNetworkFailure() ? QStringLiteral("network ") : QStringLiteral("server ")) +
           failure.message;
}

class ReceiptSettingsRepositoryTest : public ::testing::Test
{
protected:
    // A missing result marks the test as failed but lets it run on with default settings. Tests
    // that expect no result therefore call the repository directly instead of this helper.
    ReceiptSettings load()
    {
        const std::optional<ReceiptSettings> loaded =
            rightOf(valueOf(repository->getReceiptSettings()));
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(ReceiptSettings());
    }
    QJsonObject storedDocument(const QString &shopId)
    {
        // A missing document reads as an empty object, so a check that a key is absent passes for
        // it too. Pair such a check with one on a key that must be there.
        return standIn.store().get(QStringLiteral("shop_settings"), shopId).value_or(QJsonObject());
    }
    QJsonObject lastBodyTo(const QString &path)
    {
        const QList<DevRequest> requests = standIn.env->requestsTo(path);
        // Only the newest request to the path counts. A request whose body is no JSON object also
        // gives an empty object, so look straight after the save, before another request to the
        // same path.
        return requests.isEmpty() ? QJsonObject()
                                  : QJsonDocument::fromJson(requests.last().body).object();
    }
    QString cached(const QString &shopId)
    {
        // The raw stored text, empty when nothing is cached. Comparing it as text shows whether a
        // call touched the cache at all.
        return SharedPref::getString(ReceiptSettingsCache::cacheKey(shopId), QString());
    }

    ReceiptSettingsStandIn standIn;
    // Declared after standIn because it is made from it and reads standIn.shopId through a
    // captured pointer. Members are destroyed in reverse order, so the repository goes first. As
    // the id is read through that pointer, assigning standIn.shopId moves an existing repository
    // to another shop.
    std::shared_ptr<ReceiptSettingsRepositoryImpl> repository = standIn.repository();
};

} // namespace

TEST_F(ReceiptSettingsRepositoryTest, EveryChangedFieldSurvivesASaveAndAReload)
{
    const ReceiptSettings loaded = load();
    // The starting values are pinned so that the edit below is known to change them: modern
    // becomes thermal, and the GST number goes from shown to hidden.
    EXPECT_EQ(loaded.selectedTemplate, ReceiptTemplateType::modern);
    EXPECT_TRUE(loaded.showGstNumber);
    EXPECT_EQ(loaded.defaultGstRate, 5);
    EXPECT_EQ(loaded.pricesIncludeTax, true);

    // Fields not named keep their loaded value; the two tax settings are not named, so they must
    // come through the save as 5 and true. Designated initializers have to follow the order in
    // which the fields are declared.
    const ReceiptSettings edited = loaded.copyWith({
        .selectedTemplate = ReceiptTemplateType::thermal,
        .headerMessage = QStringLiteral("Fresh every morning"),
        .footerMessage = QStringLiteral("Goods once sold are not taken back"),
        .printerConnection = PrinterConnectionType::wifi,
        .autoPrintOnSale = false,
        .automaticWeight = true,
        .whatsappReceipt = true,
        .emailReceipt = true,
        .paperWidth = ReceiptPaperWidth::mm80,
        .fontSize = ReceiptFontSize::large,
        .printCopies = 3,
        .showStoreLogo = true,
        .showGstNumber = false,
        .showCashierName = true,
        .showCustomerDetails = false,
        .showBarcode = true,
    });
    const std::optional<ReceiptSettings> saved =
        rightOf(valueOf(repository->saveReceiptSettings(edited)));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, edited);

    // A new repository cannot answer from anything the former object held in memory. The
    // preferences cache outlives it, though, so the document in the service's store is checked as
    // well.
    repository = standIn.repository();
    EXPECT_EQ(load(), edited);
    const QJsonObject stored = storedDocument(QStringLiteral("1"));
    EXPECT_EQ(stored.value(u"defaultGstRate"), QJsonValue(5));
    EXPECT_EQ(stored.value(u"pricesIncludeTax"), QJsonValue(true));
    // The document holds the service's spelling of the width, "MM_80", not the enumerator's name
    // mm80.
    EXPECT_EQ(stored.value(u"paperWidth"), QJsonValue(QStringLiteral("MM_80")));
}

// A shop without tax settings in its document gets none written by a save either.
TEST_F(ReceiptSettingsRepositoryTest, ASaveSendsTheShopsTaxSettingsAsTheServiceGaveThem)
{
    ASSERT_TRUE(
        rightOf(valueOf(repository->saveReceiptSettings(load().copyWith({.printCopies = 2})))));
    const QJsonObject sent = lastBodyTo(QStringLiteral("/shops/1/settings"));
    EXPECT_EQ(sent.value(u"defaultGstRate"), QJsonValue(5));
    EXPECT_EQ(sent.value(u"pricesIncludeTax"), QJsonValue(true));

    // The same repository now works for shop 2, since it asks for the shop id when called. Looking
    // for the key itself, not its value, also catches a tax setting sent as null.
    standIn.shopId = QStringLiteral("2");
    ASSERT_TRUE(
        rightOf(valueOf(repository->saveReceiptSettings(load().copyWith({.printCopies = 2})))));
    const QJsonObject sentForShop2 = lastBodyTo(QStringLiteral("/shops/2/settings"));
    EXPECT_FALSE(sentForShop2.contains(u"defaultGstRate"));
    EXPECT_FALSE(sentForShop2.contains(u"pricesIncludeTax"));
    EXPECT_FALSE(storedDocument(QStringLiteral("2")).contains(u"defaultGstRate"));
    // Proves that shop 2's document exists and took the save; without it the absence check above
    // would pass on an empty object.
    EXPECT_EQ(storedDocument(QStringLiteral("2")).value(u"printCopies"), QJsonValue(2));
}

// The GST number printed is the shop's own, from its business details; the settings document
// holds none, and a shop without one prints no GST row. Without the details, the one last read.
TEST_F(ReceiptSettingsRepositoryTest, TheGstinIsTheOneInTheShopsBusinessDetails)
{
    repository = standIn.repositoryWithShopDetails();
    EXPECT_EQ(load().gstin, QStringLiteral("27AABCA1234F1Z9"));
    // The cached copy is the document as the service answered it.
    EXPECT_FALSE(
        QJsonDocument::fromJson(cached(QStringLiteral("1")).toUtf8()).object().contains(u"gstin"));

    // Only the details request fails while the settings are still answered, so the number has to
    // come from the details read by the first load.
    standIn.server().injectFault(QStringLiteral("/shops/1/details"),
                                 Fault{.status = 503, .times = -1});
    EXPECT_EQ(load().gstin, QStringLiteral("27AABCA1234F1Z9"));
    EXPECT_EQ(repository->getCachedReceiptSettings()->gstin, QStringLiteral("27AABCA1234F1Z9"));
    standIn.server().clearFaults();

    // Shop 2 loses its number before it is first loaded. The empty result below then also shows
    // that the number remembered for shop 1 is not carried over to another shop.
    ASSERT_TRUE(standIn.store()
                    .update(QStringLiteral("shops"), QStringLiteral("2"),
                            {{QStringLiteral("gstin"), QJsonValue::Null}})
                    .has_value());
    standIn.shopId = QStringLiteral("2");
    EXPECT_EQ(load().gstin, QString());
    EXPECT_EQ(repository->getCachedReceiptSettings().value_or(ReceiptSettings()).gstin, QString());
}

// A save the service confirms without sending the document back caches what was sent over the
// cached copy: members the client does not write (its GST number, a key of the service's own)
// stay, so an offline receipt still prints as the switches say.
TEST_F(ReceiptSettingsRepositoryTest, ASaveConfirmedWithoutTheDocumentKeepsEveryCachedMember)
{
    // Has to happen before load(), which writes the cached copy: the key can only survive the save
    // if it was in that copy beforehand.
    ASSERT_TRUE(standIn.store()
                    .update(QStringLiteral("shop_settings"), QStringLiteral("1"),
                            {{QStringLiteral("invoicePrefix"), QStringLiteral("AK-")}})
                    .has_value());
    repository = standIn.repositoryWithShopDetails();
    const ReceiptSettings loaded = load();
    ASSERT_TRUE(loaded.showGstNumber);
    // Set after the load because both use the same path. The answer carries no settings, so the
    // repository must build the new cached copy from the old one and the values it sent.
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"),
                                 Fault{.malformedBody = R"({"success": true})"});
    ASSERT_TRUE(
        rightOf(valueOf(repository->saveReceiptSettings(loaded.copyWith({.printCopies = 3})))));
    const QJsonObject cachedCopy =
        QJsonDocument::fromJson(cached(QStringLiteral("1")).toUtf8()).object();
    // The two checks cover both sides of the merge: the prefix comes from the copy cached by the
    // load, the 3 from the save.
    EXPECT_EQ(cachedCopy.value(u"invoicePrefix"), QJsonValue(QStringLiteral("AK-")));
    EXPECT_EQ(cachedCopy.value(u"printCopies"), QJsonValue(3));

    standIn.env->stopServer();
    // With the server stopped this is the cached copy. The GST number is not part of that document
    // and comes from the details read earlier.
    const ReceiptSettings offline = load();
    EXPECT_EQ(offline.printCopies, 3);
    EXPECT_TRUE(offline.showGstNumber);
    EXPECT_EQ(offline.gstin, QStringLiteral("27AABCA1234F1Z9"));
}

TEST_F(ReceiptSettingsRepositoryTest, EachShopKeepsItsOwnCachedCopy)
{
    // Checked before the first load, which would fill the cache.
    EXPECT_FALSE(repository->getCachedReceiptSettings());
    const ReceiptSettings shop1 = load();
    standIn.shopId = QStringLiteral("2");
    ASSERT_TRUE(
        rightOf(valueOf(repository->saveReceiptSettings(load().copyWith({.printCopies = 4})))));
    // The confirmed save alone has updated shop 2's copy; no load follows it. Back on shop 1, the
    // whole object is compared, so a single field leaking over from shop 2 would show.
    EXPECT_EQ(repository->getCachedReceiptSettings()->printCopies, 4);
    standIn.shopId = QStringLiteral("1");
    EXPECT_EQ(repository->getCachedReceiptSettings(), shop1);
}

TEST_F(ReceiptSettingsRepositoryTest, WithoutAnAnswerTheLoadGivesTheCachedCopyElseNothing)
{
    // This load fills the cache that both failing loads below fall back on.
    const ReceiptSettings shop1 = load();
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"),
                                 Fault{.status = 500, .times = -1});
    EXPECT_EQ(load(), shop1);
    standIn.server().clearFaults();
    // A load treats a body that is not JSON like no answer and keeps the cached settings. A save
    // differs: there, text with status 200 counts as saved.
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"),
                                 Fault{.malformedBody = "<html>502 Bad Gateway</html>"});
    EXPECT_EQ(load(), shop1);

    // Never a built-in layout in place of the shop's own: nothing cached, nothing answered.
    standIn.shopId = QStringLiteral("2");
    // Only shop 1 has been loaded so far, so shop 2 has no copy to fall back on.
    standIn.env->stopServer();
    EXPECT_FALSE(rightOf(valueOf(repository->getReceiptSettings())));
    // Text that does not parse counts as no cached copy, not as default settings.
    setCachedReceiptSettings(QStringLiteral("2"), QStringLiteral("{broken"));
    EXPECT_FALSE(rightOf(valueOf(repository->getReceiptSettings())));
}

TEST_F(ReceiptSettingsRepositoryTest, EachKindOfSaveAnswerGivesTheSettingsOrNothing)
{
    // 5 copies are sent, while the one answer that carries settings says 2, so the number tells
    // which side the result was taken from.
    const ReceiptSettings edited = load().copyWith({.printCopies = 5});
    const QString before = cached(QStringLiteral("1"));
    // Status 200 counts as saved unless the body says success is false. If the body is a settings
    // object its values win, so 5 sent and 2 answered gives 2; otherwise the sent 5 stands. For
    // the refused cases copies is not read.
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
        bool saved;
        int copies; // of the answer
    } cases[] = {
        {"success without data", 200, R"({"success": true})", true, 5},
        {"status success", 200, R"({"status": "success"})", true, 5},
        {"bare settings object", 200, R"({"printCopies": 2, "paperWidth": "A4"})", true, 2},
        {"text that is no JSON", 200, "saved", true, 5},
        {"refusal", 200, R"({"success": false, "message": "Not allowed"})", false, 0},
        {"error status", 500, R"({"success": false, "message": "Database down"})", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the cache back as it was after the load, so no case sees the copy left by the one
        // before it.
        setCachedReceiptSettings(QStringLiteral("1"), before);
        standIn.server().injectFault(QStringLiteral("/shops/1/settings"),
                                     Fault{.status = c.status, .malformedBody = c.body});
        const std::optional<ReceiptSettings> saved =
            rightOf(valueOf(repository->saveReceiptSettings(edited)));
        ASSERT_EQ(saved.has_value(), c.saved);
        if (saved) {
            EXPECT_EQ(saved->printCopies, c.copies);
            EXPECT_EQ(repository->getCachedReceiptSettings()->printCopies, c.copies);
        } else {
            // A save that was not taken must leave the cached text untouched, or a later offline
            // load would show settings the service never accepted.
            EXPECT_EQ(cached(QStringLiteral("1")), before);
        }
    }
    standIn.env->stopServer();
    // The last case was a failed save, so the cache still holds the text in before, and an
    // unreachable service must leave it so too.
    EXPECT_FALSE(rightOf(valueOf(repository->saveReceiptSettings(edited))));
    EXPECT_EQ(cached(QStringLiteral("1")), before);
}

TEST_F(ReceiptSettingsRepositoryTest, ATestPrintIsAFailureWhenTheServiceRefusesOrCannotBeReached)
{
    const ReceiptSettings wifi =
        load().copyWith({.printerConnection = PrinterConnectionType::wifi});
    EXPECT_EQ(outcomeOf(valueOf(repository->sendTestPrint(wifi))), "taken");
    EXPECT_EQ(
        lastBodyTo(QStringLiteral("/settings/receipt/test-print")).value(u"printerConnection"),
        QJsonValue(QStringLiteral("WIFI")));

    // An answer with an error status is a server failure and a stopped server a network failure,
    // each with its own message key.
    standIn.server().injectFault(QStringLiteral("/settings/receipt/test-print"),
                                 Fault{.status = 503});
    EXPECT_EQ(outcomeOf(valueOf(repository->sendTestPrint(wifi))),
              "server receipt_err_test_print_failed");

    // Bluetooth printers print their own test receipt: nothing goes to the service.
    const ReceiptSettings bluetooth =
        wifi.copyWith({.printerConnection = PrinterConnectionType::bluetooth});
    // The Wi-Fi prints above are in the log, so it is emptied to make any entry below come from
    // the Bluetooth call.
    standIn.server().clearRequestLog();
    EXPECT_EQ(outcomeOf(valueOf(repository->sendTestPrint(bluetooth))), "taken");
    EXPECT_TRUE(standIn.server().requestLog().isEmpty());

    standIn.env->stopServer();
    EXPECT_EQ(outcomeOf(valueOf(repository->sendTestPrint(wifi))),
              "network receipt_err_test_print_offline");
}

TEST_F(ReceiptSettingsRepositoryTest, TheDeviceListIsTheServicesAndAFailureIsNoEmptyList)
{
    EXPECT_EQ(rightOf(valueOf(repository->scanPrinterDevices())),
              QStringList({QStringLiteral("Counter Printer (Wi-Fi)"),
                           QStringLiteral("Billing Desk Printer (USB)")}));
    standIn.server().injectFault(QStringLiteral("/settings/receipt/devices"), Fault{.status = 500});
    // Kept whole instead of going through rightOf, which would give nullopt for a thrown call as
    // well.
    const auto failed = valueOf(repository->scanPrinterDevices());
    ASSERT_TRUE(failed); // answered, not thrown
    EXPECT_TRUE(failed->isLeft());
}

TEST_F(ReceiptSettingsRepositoryTest, WithoutAnActiveShopNothingIsSentOrCached)
{
    standIn.shopId.clear();
    // Emptied so that earlier requests cannot hide one sent by the two calls below.
    standIn.server().clearRequestLog();
    EXPECT_FALSE(rightOf(valueOf(repository->getReceiptSettings())));
    EXPECT_FALSE(rightOf(valueOf(repository->saveReceiptSettings(ReceiptSettings()))));
    EXPECT_TRUE(standIn.server().requestLog().isEmpty());
    // Without a shop the cache key would be built from an empty id, so this looks under that key
    // for a stray copy.
    EXPECT_EQ(cached(QString()), QString());
}
