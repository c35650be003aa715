/*
 * Checks how SharedPref's in-memory values relate to the PreferencesStore file beneath it. Tests
 * prepare the file through a separate store, load it, and then read or write through the static
 * SharedPref calls. Text, flags and integers follow different rules: text works from memory even
 * before load(), while writing a flag or integer needs an open store. The last tests put a folder
 * or damaged contents in the file's place, to see that errors are reported and old data is kept.
 * The settings are static, so each test depends on the reset in the fixture.
 */
#include "core/localization/app_localizations.h"
#include "core/storage/settings_file_recovery.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <limits>

// The tests share one file path, so the fixture deletes the file before each test and releases the
// open store after it.
class SharedPrefTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first because it can flush pending writes, which would otherwise bring
        // the deleted file back.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
    }
    void TearDown() override { SharedPref::resetForTesting(); }

    // Writes values to the file the way an earlier run of the client would have.
    static void
    storeFromEarlierRun(const std::function<QCoro::Task<void>(PreferencesStore &)> &write)
    {
        // Opens a store of its own, so SharedPref's memory stays untouched and the values can
        // reach a test only through the file. The callback is awaited here, so its coroutine is
        // finished before the store goes away.
        auto store = PreferencesStore::open(AppPaths::preferencesFile());
        QCoro::waitFor(write(*store));
    }
};

TEST_F(SharedPrefTest, StoredValuesAreReadAfterLoad)
{
    storeFromEarlierRun([](PreferencesStore &store) -> QCoro::Task<void> {
        co_await store.setString(QStringLiteral("shopId"), QStringLiteral("12"));
        co_await store.setFlag(QStringLiteral("onboarding_complete"), true);
        co_await store.setInteger(QStringLiteral("pin_failed_attempts_v1_3"), 2);
    });
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QStringLiteral("12"));
    EXPECT_TRUE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));
    EXPECT_EQ(SharedPref::getInt(QStringLiteral("pin_failed_attempts_v1_3"), 0), 2);
}

// The first read of a text fixes its value for the process. The file says "hi", but a read before
// load() has already settled on "en", and loading does not correct it. Settings therefore have to
// be loaded before any code reads text.
TEST_F(SharedPrefTest, TextReadBeforeLoadKeepsItsDefaultForTheProcess)
{
    storeFromEarlierRun([](PreferencesStore &store) -> QCoro::Task<void> {
        co_await store.setString(QStringLiteral("app_language_code"), QStringLiteral("hi"));
    });
    EXPECT_EQ(SharedPref::getString(QStringLiteral("app_language_code"), QStringLiteral("en")),
              QStringLiteral("en"));
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("app_language_code"), QStringLiteral("en")),
              QStringLiteral("en"));
}

TEST_F(SharedPrefTest, MissingTextGivesTheDefaultUntilWritten)
{
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("k"), QStringLiteral("a")), QStringLiteral("a"));
    // The default of the first read was remembered, so the new default "b" is ignored and "a"
    // comes back. Only a write changes the value.
    EXPECT_EQ(SharedPref::getString(QStringLiteral("k"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("other")), QString());
    QCoro::waitFor(SharedPref::setString(QStringLiteral("k"), QStringLiteral("c")));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("k"), QStringLiteral("a")), QStringLiteral("c"));
}

TEST_F(SharedPrefTest, EmptyStoredTextIsAValue)
{
    storeFromEarlierRun([](PreferencesStore &store) -> QCoro::Task<void> {
        co_await store.setString(QStringLiteral("shopName"), QString());
    });
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopName"), QStringLiteral("Main")), QString());
}

TEST_F(SharedPrefTest, GetBoolAfterLoadReadsTheStoreNotTheMemoryCopy)
{
    // Unlike getInt(), a flag can be read before load(). The result is dropped, as the call serves
    // only to read the flag early.
    SharedPref::getBool(QStringLiteral("flag"), true);
    QCoro::waitFor(SharedPref::load());
    SharedPref::setBool(QStringLiteral("flag"), true);
    // Another writer changes the file's value behind the memory copy.
    auto store = QCoro::waitFor(SharedPref::load());
    QCoro::waitFor(store->setFlag(QStringLiteral("flag"), false));
    // The default and the value set through SharedPref are both true, so false can only have come
    // from the store.
    EXPECT_FALSE(SharedPref::getBool(QStringLiteral("flag"), true));
}

// Loading later does not save text that was set earlier: the value serves this process and is gone
// in the next one.
TEST_F(SharedPrefTest, TextWrittenBeforeLoadStaysInMemoryOnly)
{
    QCoro::waitFor(SharedPref::setString(QStringLiteral("shopId"), QStringLiteral("5")));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QStringLiteral("5"));
    QCoro::waitFor(SharedPref::load());
    // Drops the memory copy, so the second load shows what the file really holds.
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QString());
}

// Text can be set before load(), but flags and integers have no such fallback. Even getInt()
// throws, although it is given a default.
TEST_F(SharedPrefTest, FlagAndIntegerWritesNeedAnOpenStore)
{
    EXPECT_THROW(SharedPref::setBool(QStringLiteral("f"), true), std::logic_error);
    EXPECT_THROW(SharedPref::setInt(QStringLiteral("i"), 1), std::logic_error);
    EXPECT_THROW(SharedPref::getInt(QStringLiteral("i"), 0), std::logic_error);
}

// setBool() and setInt() return nothing to wait for, so a caller sees the new value at once while
// the file may follow later.
TEST_F(SharedPrefTest, FlagAndIntegerWritesReachTheFile)
{
    auto store = QCoro::waitFor(SharedPref::load());
    SharedPref::setBool(QStringLiteral("onboarding_complete"), true);
    SharedPref::setInt(QStringLiteral("attempts"), 4);
    EXPECT_EQ(SharedPref::getInt(QStringLiteral("attempts"), 0), 4);
    // Waiting for one more write drains the writer queue in order.
    QCoro::waitFor(store->setString(QStringLiteral("sync"), QStringLiteral("x")));
    // A second store reads from disk, so these values cannot come from the first store's memory.
    auto reopened = PreferencesStore::open(AppPaths::preferencesFile());
    EXPECT_EQ(reopened->flag(QStringLiteral("onboarding_complete")), true);
    EXPECT_EQ(reopened->integer(QStringLiteral("attempts")), 4);
}

TEST_F(SharedPrefTest, AFailedTextWriteReachesTheCaller)
{
    // Without an open store the text would stay in memory and no write could fail.
    QCoro::waitFor(SharedPref::load());
    // A folder where the file should be: the file cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(AppPaths::preferencesFile()));
    // Turns the outcome into text: the error's message when the awaited write throws, an empty
    // string when it succeeds.
    const auto write = []() -> QCoro::Task<QString> {
        try {
            co_await SharedPref::setString(QStringLiteral("shopName"), QStringLiteral("Ganesh"));
        } catch (const SettingsWriteError &error) {
            co_return QString::fromUtf8(error.what());
        }
        co_return QString();
    };
    EXPECT_EQ(QCoro::waitFor(write()),
              AppLocalizations::trArgs(QStringLiteral("error_settings_not_written"),
                                       {{QStringLiteral("path"),
                                         QDir::toNativeSeparators(AppPaths::preferencesFile())}}))
        << "told in the shop's words";
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopName")), QStringLiteral("Ganesh"))
        << "the memory copy holds the value";
    // The fixture's QFile::remove() does not delete a folder, so leaving this one behind would
    // break the tests that follow.
    QDir(AppPaths::preferencesFile()).removeRecursively();
}

TEST_F(SharedPrefTest, IntegersReadBackWholeOrNotAtAll)
{
    // The two ends of the 64-bit range reveal any detour through double, which is exact only up to
    // 2^53: 9223372036854775807 would come back as 9223372036854775808 or not fit at all.
    storeFromEarlierRun([](PreferencesStore &store) -> QCoro::Task<void> {
        co_await store.setInteger(QStringLiteral("largest"), std::numeric_limits<qint64>::max());
        co_await store.setInteger(QStringLiteral("smallest"), std::numeric_limits<qint64>::min());
    });
    QFile file(AppPaths::preferencesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    // A damaged file: numbers beyond 64 bits and with a fraction.
    text.replace("{", R"({"huge":1e308,"fraction":2.5,"negativeHuge":-9.3e18,)");
    // Reading left the position at the end of the file. Without the seek, the write would begin
    // there and leave a gap of zero bytes in front.
    file.resize(0);
    file.seek(0);
    file.write(text);
    file.close();

    auto store = PreferencesStore::open(AppPaths::preferencesFile());
    // Values that fit must be unchanged. The others give nullopt and are neither clamped nor
    // rounded: 2.5 does not become 2, and -9.3e18 lies just below the smallest value, about
    // -9.22e18.
    EXPECT_EQ(store->integer(QStringLiteral("largest")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(store->integer(QStringLiteral("smallest")), std::numeric_limits<qint64>::min());
    for (const char *key : {"huge", "fraction", "negativeHuge"})
        EXPECT_EQ(store->integer(QString::fromLatin1(key)), std::nullopt) << key;
}

// A settings file that a damaged disk left unreadable is kept aside before the first write (here
// the onboarding's Skip), and the start says so once: the next start reads the new file.
TEST_F(SharedPrefTest, ADamagedFileIsKeptAsideAndToldOnce)
{
    // The 9000-character text makes the file long enough for the damage below, whose last offset
    // is 11 * 700 = 7700.
    storeFromEarlierRun([](PreferencesStore &store) -> QCoro::Task<void> {
        const QString heldKey = QStringLiteral("pos_held_orders_v1/1/1");
        const QStringList held{QString(9000, u'h')};
        co_await store.setStringList(heldKey, held);
        const QString markKey = QStringLiteral("pos_unanswered_order_v1/1/1");
        const QString mark = QStringLiteral("{}");
        co_await store.setString(markKey, mark);
    });
    QByteArray damaged;
    {
        QFile file(AppPaths::preferencesFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        damaged = file.readAll();
        // Overwrites twelve bytes at offsets 0, 700 and so on up to 7700. The first byte is among
        // them, so the text no longer starts as valid JSON.
        for (int i = 0; i < 12; ++i)
            damaged[i * 700] = '\x7f';
        // The damaged text is as long as the original, so writing from the start replaces all of
        // it without a resize. The file closes at the end of this block, before the settings are
        // loaded.
        file.seek(0);
        file.write(damaged);
    }
    QCoro::waitFor(SharedPref::load());
    // This is the first write after loading. It must move the unreadable file aside before a new
    // one takes its place.
    SharedPref::setBool(QStringLiteral("onboarding_complete"), true);

    SettingsFileRecovery told;
    EXPECT_TRUE(told.shown());
    EXPECT_EQ(told.messageKey(), QStringLiteral("settings_file_kept_aside"));
    QFile kept(told.path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << told.path().toStdString();
    // The kept file has to match byte for byte, since it may be the only remaining copy of the
    // held orders.
    EXPECT_EQ(kept.readAll(), damaged);
    told.dismiss();
    EXPECT_FALSE(told.shown());

    SharedPref::resetForTesting(); // the next start
    QCoro::waitFor(SharedPref::load());
    EXPECT_TRUE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));
    // A new object on the next start has nothing to tell, because the file now in place is
    // readable.
    EXPECT_FALSE(SettingsFileRecovery().shown());
}
