/*
 * Runs PreferencesStore against a real file in a temporary folder that is removed after each test.
 * Values are set, the writes are waited for, and the file is opened again to see what reached the
 * disk. Reads answer at once from the open store, while each setter returns a task whose result
 * tells whether the write succeeded. The rest covers damaged files, which open as an empty store
 * and are kept under another name, and a path that cannot be written.
 */
#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString preferencesPath(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("preferences.json"));
}
} // namespace

TEST(PreferencesStore, ValuesOfEveryKindSurviveReopening)
{
    QTemporaryDir dir;
    {
        // The inner block destroys this store before the file is opened again, so the values read
        // below come from disk and not from its memory.
        auto store = PreferencesStore::open(preferencesPath(dir));
        QCoro::waitFor(
            store->setString(QStringLiteral("shopName"), QStringLiteral("Gupta Kirana")));
        QCoro::waitFor(store->setFlag(QStringLiteral("onboarding_complete"), true));
        QCoro::waitFor(store->setInteger(QStringLiteral("pin_failed_attempts_v1_7"), 3));
        QCoro::waitFor(store->setStringList(QStringLiteral("held"),
                                            {QStringLiteral("a"), QStringLiteral("b")}));
    }
    auto reopened = PreferencesStore::open(preferencesPath(dir));
    EXPECT_EQ(reopened->string(QStringLiteral("shopName")), QStringLiteral("Gupta Kirana"));
    EXPECT_EQ(reopened->flag(QStringLiteral("onboarding_complete")), true);
    EXPECT_EQ(reopened->integer(QStringLiteral("pin_failed_attempts_v1_7")), 3);
    EXPECT_EQ(reopened->stringList(QStringLiteral("held")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(PreferencesStore, ReadOfAnotherKindGivesNothing)
{
    QTemporaryDir dir;
    auto store = PreferencesStore::open(preferencesPath(dir));
    // The text "5" looks like a number but is not converted: a read of another kind gives nullopt,
    // just like a missing key.
    QCoro::waitFor(store->setString(QStringLiteral("count"), QStringLiteral("5")));
    EXPECT_EQ(store->integer(QStringLiteral("count")), std::nullopt);
    EXPECT_EQ(store->flag(QStringLiteral("count")), std::nullopt);
    EXPECT_EQ(store->string(QStringLiteral("missing")), std::nullopt);
}

TEST(PreferencesStore, WritesLandInTheOrderTheyWereMade)
{
    QTemporaryDir dir;
    {
        auto store = PreferencesStore::open(preferencesPath(dir));
        // Keeping the tasks lets all 50 calls be made before the first one is waited for. The last
        // call stores 49, so finding any other number would mean an older write landed after it.
        std::vector<QCoro::Task<bool>> writes;
        for (int i = 0; i < 50; ++i)
            writes.push_back(store->setInteger(QStringLiteral("counter"), i));
        for (auto &write : writes)
            EXPECT_TRUE(QCoro::waitFor(write));
    }
    EXPECT_EQ(PreferencesStore::open(preferencesPath(dir))->integer(QStringLiteral("counter")), 49);
}

TEST(PreferencesStore, UnreadableFileGivesAnEmptyStoreThatCanBeWritten)
{
    QTemporaryDir dir;
    QFile torn(preferencesPath(dir));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    // Cut off inside a string, so the file is no valid JSON.
    torn.write("{\"shopId\": \"4");
    torn.close();

    auto store = PreferencesStore::open(preferencesPath(dir));
    // Nothing is rescued from the readable part: the key is absent although its name stands whole
    // in the file.
    EXPECT_FALSE(store->contains(QStringLiteral("shopId")));
    EXPECT_TRUE(QCoro::waitFor(store->setString(QStringLiteral("shopId"), QStringLiteral("9"))));
    // A second store reads the file while the first is still open, which shows that the finished
    // write is already on disk.
    EXPECT_EQ(PreferencesStore::open(preferencesPath(dir))->string(QStringLiteral("shopId")),
              QStringLiteral("9"));
}

TEST(PreferencesStore, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // A folder where the file should be makes every write fail; it is told as a file that does
    // not read and cannot be moved: left where it is.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("preferences.json")));
    auto store = PreferencesStore::open(preferencesPath(dir));
    EXPECT_TRUE(store->foundUnreadableFile());
    EXPECT_EQ(store->unreadableFileAt(), preferencesPath(dir));
    EXPECT_FALSE(QCoro::waitFor(store->setString(QStringLiteral("k"), QStringLiteral("v"))));
    EXPECT_TRUE(QFileInfo(preferencesPath(dir)).isDir());
    // The value stays readable in the open store even though saving it failed, so the task's
    // result is the sign that it will not survive a restart.
    EXPECT_EQ(store->string(QStringLiteral("k")), QStringLiteral("v"));
}

// A file that does not read is kept as it was, under a name of its own beside it, before anything
// is written; a later damaged file gets another name and never replaces the first.
TEST(PreferencesStore, AnUnreadableFileIsKeptAsideBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so the bytes are written out before the store
    // opens it. In the second round this overwrites the good file left by the first.
    const auto damage = [&](const QByteArray &bytes) {
        QFile file(preferencesPath(dir));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Ends inside a string, so it cannot be parsed, though the held orders before the cut are
    // complete and worth keeping.
    const QByteArray first = R"({"pos_held_orders_v1/1/1": ["{\"id\": \"hold-5\"}"], "shopId": "4)";
    const QByteArray second = "[1, 2, 3]"; // JSON, but no object
    QStringList kept;
    for (const QByteArray &bytes : {first, second}) {
        damage(bytes);
        auto store = PreferencesStore::open(preferencesPath(dir));
        ASSERT_TRUE(store->foundUnreadableFile());
        const QString keptAt = store->unreadableFileAt();
        EXPECT_NE(keptAt, preferencesPath(dir));
        EXPECT_TRUE(QFileInfo(keptAt).fileName().startsWith(u"preferences.unreadable-"))
            << keptAt.toStdString();
        EXPECT_TRUE(keptAt.endsWith(u".json"));
        // This write creates a new file at the usual path, which must leave the set-aside file
        // untouched.
        EXPECT_TRUE(QCoro::waitFor(store->setFlag(QStringLiteral("onboarding_complete"), true)));
        kept.append(keptAt);
    }
    ASSERT_NE(kept[0], kept[1]);
    // Read after both rounds, so the first file is also shown to have outlived the second damage
    // byte for byte.
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QFile file(kept[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), i == 0 ? first : second);
    }
    auto reopened = PreferencesStore::open(preferencesPath(dir));
    // The last write left a readable file, so opening it once more reports no damage.
    EXPECT_FALSE(reopened->foundUnreadableFile());
    EXPECT_EQ(reopened->flag(QStringLiteral("onboarding_complete")), true);
}

TEST(PreferencesStore, ATextListSkipsOnlyItsElementsThatAreNoText)
{
    QTemporaryDir dir;
    {
        // The block closes the file, and so flushes it, before the store reads it.
        QFile file(preferencesPath(dir));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"receipts": ["a", 42, null, {"b": 1}, "c"]})");
    }
    auto store = PreferencesStore::open(preferencesPath(dir));
    // The number, the null and the object drop out, and the two texts keep their order; one wrong
    // element does not void the list.
    EXPECT_EQ(store->stringList(QStringLiteral("receipts")),
              (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
}
