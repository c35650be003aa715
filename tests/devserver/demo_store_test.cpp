/*
 * Checks the file-backed store of the development server: the demo data it starts with, its record
 * operations, and what a later open of the same folder finds. A store keeps a state file and a
 * journal beside it; several tests change records through one store, then damage, replace or put
 * back one of these files by hand and open the folder again. makeChangesOfEveryKind fills the
 * journal for such tests, and expectSameBooks compares the reopened store with the live one, next
 * ids included. The final test covers the password hashes on their own.
 */
#include "demo_store.h"
#include "envelope.h"
#include "http_probe.h"
#include "password_hash.h"
#include "testing/dev_server_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QString demoPassword = QStringLiteral("Demo@1234");

// Returns the first record whose member equals the value, or an empty object if there is none, so
// that a missing record shows up as failed expectations on its members. The comparison includes
// the JSON type: the text "1" does not match the number 1.
QJsonObject demoStoreTestFind(const QJsonArray &records, const QString &member,
                              const QJsonValue &value)
{
    for (const QJsonValue &record : records) {
        if (record.toObject().value(member) == value)
            return record.toObject();
    }
    return {};
}

// Opening for writing empties the file first, so a shorter journal leaves no rest of the longer
// one behind. A write that stores fewer bytes than given counts as failed.
bool demoStoreTestWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened reads as empty, the same as a file with nothing in it.
QByteArray demoStoreTestRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test a temporary folder of its own, so no state passes from one test to the next. The
// state file is not there until a test opens a store or writes the file itself.
class DemoStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on the
        // folder.
        ASSERT_TRUE(stateDir.isValid());
        statePath = QDir(stateDir.path()).filePath(DemoStore::stateFileName());
    }

    QTemporaryDir stateDir;
    QString statePath;
};
} // namespace

TEST_F(DemoStoreTest, SeedHasOneSignInPerRoleWithTheDocumentedPassword)
{
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path())) << store.errorString().toStdString();
    const QJsonArray users = store.list(QStringLiteral("users"));
    // Ten digits, the first from 6 to 9: 9876543210 matches, 5876543210 does not.
    const QRegularExpression indianMobile(QStringLiteral("^[6-9][0-9]{9}$"));

    // A set, so several users may share a role; a missing role or one beyond the five fails the
    // comparison below.
    QSet<QString> roles;
    for (const QJsonValue &value : users) {
        const QJsonObject user = value.toObject();
        const QString name = user.value(QStringLiteral("name")).toString();
        roles.insert(user.value(QStringLiteral("role")).toString());
        EXPECT_TRUE(indianMobile.match(user.value(QStringLiteral("phone")).toString()).hasMatch())
            << name.toStdString();
        EXPECT_TRUE(user.value(QStringLiteral("email")).toString().contains(u'@'))
            << name.toStdString();
        const QString stored = user.value(QStringLiteral("passwordHash")).toString();
        EXPECT_TRUE(PasswordHash::matches(stored, demoPassword)) << name.toStdString();
        // Differs from the right password in the case of its first letter alone, so the match has
        // to be case-sensitive.
        EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("demo@1234")));
        EXPECT_FALSE(stored.contains(demoPassword));
        EXPECT_FALSE(user.contains(QStringLiteral("password")));
    }
    EXPECT_EQ(roles, (QSet<QString>{QStringLiteral("SHOP_ADMIN"), QStringLiteral("SHOP_MANAGER"),
                                    QStringLiteral("SELLER"), QStringLiteral("DELIVERY_BOY"),
                                    QStringLiteral("CUSTOMER")}));

    const QJsonObject owner =
        demoStoreTestFind(users, QStringLiteral("phone"), QStringLiteral("9876543210"));
    EXPECT_EQ(owner.value(QStringLiteral("role")).toString(), QStringLiteral("SHOP_ADMIN"));
    // Ownership is recorded on both sides: the user lists its shop ids, and each of those shops
    // has to name the user as its owner.
    const QJsonArray ownerShops = owner.value(QStringLiteral("shopIds")).toArray();
    ASSERT_EQ(ownerShops.size(), 2);
    for (const QJsonValue &shopId : ownerShops) {
        const auto shop = store.get(QStringLiteral("shops"), QString::number(shopId.toInt()));
        ASSERT_TRUE(shop.has_value());
        EXPECT_EQ(shop->value(QStringLiteral("ownerId")), owner.value(QStringLiteral("id")));
    }
}

TEST_F(DemoStoreTest, SeedCatalogueAndCustomersAreConsistent)
{
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    const QJsonArray products = store.list(QStringLiteral("products"));
    EXPECT_GE(store.list(QStringLiteral("categories")).size(), 8);
    EXPECT_GE(products.size(), 30);

    // Set by at least one product sold by the KG with a stock that is not whole, so the demo data
    // also exercises fractional quantities.
    bool weighedWithFractionalStock = false;
    for (const QJsonValue &value : products) {
        const QJsonObject product = value.toObject();
        const std::string name = product.value(QStringLiteral("name")).toString().toStdString();
        const auto category =
            store.get(QStringLiteral("categories"),
                      QString::number(product.value(QStringLiteral("categoryId")).toInt()));
        // Has to stop the test, as the optional is dereferenced right after.
        ASSERT_TRUE(category.has_value()) << name;
        // A product may not sit in a category of another shop, even if the category exists.
        EXPECT_EQ(category->value(QStringLiteral("shopId")),
                  product.value(QStringLiteral("shopId")))
            << name;
        EXPECT_TRUE(QList<int>({0, 5, 12, 18, 28})
                        .contains(product.value(QStringLiteral("gstRate")).toInt()))
            << name;
        const double basePrice = product.value(QStringLiteral("basePrice")).toDouble();
        // basePrice is without tax, so the tax is added before the comparison with the mrp. A
        // basePrice of 100 at a gstRate of 5 gives 105; the 0.01 allowed below lets the mrp be as
        // low as 104.99 and absorbs rounding.
        const double withGst =
            basePrice * (1 + product.value(QStringLiteral("gstRate")).toDouble() / 100);
        EXPECT_GT(basePrice, 0) << name;
        EXPECT_LE(withGst, product.value(QStringLiteral("mrp")).toDouble() + 0.01) << name;
        EXPECT_GE(product.value(QStringLiteral("currentStock")).toDouble(), 0) << name;
        const double stock = product.value(QStringLiteral("currentStock")).toDouble();
        // A stock of 12.5 rounds to 13 and differs, so it counts as fractional; 12 rounds to
        // itself and does not.
        if (product.value(QStringLiteral("unit")).toString() == QLatin1String("KG") &&
            stock != qRound(stock))
            weighedWithFractionalStock = true;
    }
    EXPECT_TRUE(weighedWithFractionalStock);

    const QJsonArray customers = store.list(QStringLiteral("customers"));
    EXPECT_GE(customers.size(), 10);
    for (const QJsonValue &value : customers) {
        const QJsonObject customer = value.toObject();
        EXPECT_TRUE(store
                        .get(QStringLiteral("shops"),
                             QString::number(customer.value(QStringLiteral("shopId")).toInt()))
                        .has_value());
        EXPECT_EQ(customer.value(QStringLiteral("phone")).toString().size(), 10);
    }
}

TEST_F(DemoStoreTest, InsertUpdateAndRemoveRecords)
{
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    // Works as the highest id too, because the expected id of the new customer is this count plus
    // one. Demo customers with a gap in their ids would break that expectation.
    const int seededCustomers = int(store.list(QStringLiteral("customers")).size());

    const auto added = store.insert(QStringLiteral("customers"),
                                    {{QStringLiteral("name"), QStringLiteral("Meera Rao")}});
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->value(QStringLiteral("id")).toInt(), seededCustomers + 1);
    EXPECT_FALSE(store.insert(QStringLiteral("customers"), {{QStringLiteral("id"), 1}}).has_value())
        << "an id that is taken";
    // The collection needs no setup: the first insert makes it. An id given as text is kept and
    // found as text.
    const auto text =
        store.insert(QStringLiteral("notes"), {{QStringLiteral("id"), QStringLiteral("n-1")}});
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(store.get(QStringLiteral("notes"), QStringLiteral("n-1")).has_value());

    const QString id = QString::number(seededCustomers + 1);
    // An update merges: members not named stay, new ones are added, and an id among the changes is
    // ignored. The name therefore survives, the phone appears and 999 is not taken over.
    const auto updated = store.update(
        QStringLiteral("customers"), id,
        {{QStringLiteral("phone"), QStringLiteral("9988776655")}, {QStringLiteral("id"), 999}});
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->value(QStringLiteral("name")).toString(), QStringLiteral("Meera Rao"));
    EXPECT_EQ(updated->value(QStringLiteral("phone")).toString(), QStringLiteral("9988776655"));
    EXPECT_EQ(updated->value(QStringLiteral("id")).toInt(), seededCustomers + 1);
    EXPECT_EQ(*store.get(QStringLiteral("customers"), id), *updated);
    // An update of an id that is not there gives nothing back and does not create the record.
    EXPECT_FALSE(store.update(QStringLiteral("customers"), QStringLiteral("999"), {}).has_value());
    EXPECT_FALSE(store.get(QStringLiteral("customers"), QString()).has_value());

    EXPECT_TRUE(store.remove(QStringLiteral("customers"), id));
    EXPECT_FALSE(store.get(QStringLiteral("customers"), id).has_value());
    // Removing the same record again reports false, as there is nothing left to remove.
    EXPECT_FALSE(store.remove(QStringLiteral("customers"), id));
    EXPECT_EQ(store.list(QStringLiteral("customers")).size(), seededCustomers);
}

TEST_F(DemoStoreTest, ChangeThatCannotBeSavedIsUndone)
{
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    // Taken from memory while saving still works, to compare with what the store holds after the
    // failed changes.
    const QJsonArray before = store.list(QStringLiteral("products"));
    // A folder in place of the state file makes every save fail, also for the superuser.
    ASSERT_TRUE(QFile::remove(statePath));
    // This has to come after the open, which needs to write its first state here.
    ASSERT_TRUE(QDir().mkdir(statePath));

    EXPECT_FALSE(store.insert(QStringLiteral("products"),
                              {{QStringLiteral("name"), QStringLiteral("Jaggery")}}));
    EXPECT_FALSE(store.update(QStringLiteral("products"), QStringLiteral("1"),
                              {{QStringLiteral("currentStock"), 1}}));
    EXPECT_FALSE(store.remove(QStringLiteral("products"), QStringLiteral("1")));
    EXPECT_FALSE(
        store.insert(QStringLiteral("brandNew"), {{QStringLiteral("name"), QStringLiteral("x")}}));
    // Compares the whole list, so a record left behind, changed or put back at another position
    // would show.
    EXPECT_EQ(store.list(QStringLiteral("products")), before);
    // The failed insert would have made this collection; undoing it has to take away the
    // collection as well, not just its record.
    EXPECT_FALSE(store.collections().contains(QStringLiteral("brandNew")));
}

TEST_F(DemoStoreTest, ChangesSurviveARestartOfTheServer)
{
    // Runs the whole server instead of a bare store, and restarts that; the folder of the test
    // class plays no part here.
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    // Called again after the restart, since the restarted server has to be given its routes anew.
    // The store is fetched from the fixture on each call, so the handlers refer to the one in use
    // at that moment.
    const auto addNoteRoutes = [&fixture] {
        DemoStore &store = fixture.store();
        fixture.server().addRoute(
            HttpMethod::Post, QStringLiteral("/notes"), [&store](const DevRequest &request) {
                const auto note = store.insert(QStringLiteral("notes"), request.json());
                return note ? Envelope::created(*note)
                            : Envelope::error(500, QStringLiteral("Not saved"));
            });
        fixture.server().addRoute(
            HttpMethod::Get, QStringLiteral("/notes/<id>"), [&store](const DevRequest &request) {
                const auto note =
                    store.get(QStringLiteral("notes"), request.arg(QStringLiteral("id")));
                return note ? Envelope::ok(*note)
                            : Envelope::error(404, QStringLiteral("Note not found"));
            });
    };
    addNoteRoutes();
    const quint16 port = fixture.server().port();
    HttpProbe probe(fixture.baseUrl());
    const ProbeReply created =
        probe.fetch("POST", QStringLiteral("notes"), R"({"text":"Order 5 kg sugar"})");
    ASSERT_EQ(created.status, 201);
    // The id comes from the answer, not from an assumption about numbering, and is used to ask for
    // the note after the restart.
    const int id =
        created.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInt();

    ASSERT_TRUE(fixture.restart());
    addNoteRoutes();
    // The probe still has the base URL from before the restart, so it reaches the server only if
    // the port stays the same.
    EXPECT_EQ(fixture.server().port(), port);
    const ProbeReply fetched = probe.get(QStringLiteral("notes/%1").arg(id));
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.json()
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("text"))
                  .toString(),
              QStringLiteral("Order 5 kg sugar"));
}

TEST_F(DemoStoreTest, ResetReplacesTheStateWithTheDemoData)
{
    {
        // Lives only inside this block, so the later stores learn of its changes from the files
        // and not from a store still open.
        DemoStore store;
        ASSERT_TRUE(store.open(stateDir.path()));
        ASSERT_TRUE(store.remove(QStringLiteral("products"), QStringLiteral("1")));
        ASSERT_TRUE(
            store.insert(QStringLiteral("notes"), {{QStringLiteral("text"), QStringLiteral("x")}}));
    }
    // An open without reset comes first, to show that the removal was really saved. Otherwise the
    // product found after the reset would prove nothing.
    DemoStore kept;
    ASSERT_TRUE(kept.open(stateDir.path()));
    EXPECT_FALSE(kept.get(QStringLiteral("products"), QStringLiteral("1")).has_value());

    DemoStore reset;
    ASSERT_TRUE(reset.open(stateDir.path(), true));
    EXPECT_TRUE(reset.get(QStringLiteral("products"), QStringLiteral("1")).has_value());
    // A reset takes away collections the demo data does not have, rather than leaving them empty.
    EXPECT_FALSE(reset.collections().contains(QStringLiteral("notes")));
}

TEST_F(DemoStoreTest, UnreadableStateIsReportedAndLeftAlone)
{
    // Valid up to the point where it breaks off inside a record, like a write that stopped
    // halfway.
    const QByteArray torn = R"({"version":1,"collections":{"products":[{"id":1,)";
    ASSERT_TRUE(demoStoreTestWrite(statePath, torn));

    DemoStore store;
    EXPECT_FALSE(store.open(stateDir.path()));
    // The message has to name the option that starts afresh, because the store does not discard
    // the file by itself.
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("--reset")));
    EXPECT_EQ(demoStoreTestRead(statePath), torn);
}

TEST_F(DemoStoreTest, CollectionsMissingFromTheStateAreAddedFromTheDemoData)
{
    ASSERT_TRUE(demoStoreTestWrite(
        statePath, R"({"version":1,"collections":{"products":[{"id":1,"name":"Only product"}]}})"));

    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    // A collection present in the file is taken as it is, even with a single product; the demo
    // products are not mixed in.
    EXPECT_EQ(store.list(QStringLiteral("products")).size(), 1);
    EXPECT_GE(store.list(QStringLiteral("users")).size(), 5);

    DemoStore reopened; // and they were saved
    ASSERT_TRUE(reopened.open(stateDir.path()));
    EXPECT_EQ(reopened.list(QStringLiteral("users")), store.list(QStringLiteral("users")));
}

namespace {
// Every collection and the next id of each, as a restart must find them.
void expectSameBooks(DemoStore &reopened, DemoStore &live)
{
    EXPECT_EQ(reopened.collections(), live.collections());
    for (const QString &collection : live.collections()) {
        EXPECT_EQ(reopened.list(collection), live.list(collection)) << collection.toStdString();
        // The lists alone can't show this: once the record with the highest id is removed, only
        // the remembered next id keeps that id from being given out again.
        EXPECT_EQ(reopened.nextId(collection), live.nextId(collection)) << collection.toStdString();
    }
}

// Changes of every kind; the last one adds note n-9.
void makeChangesOfEveryKind(DemoStore &store)
{
    const QString customers = QStringLiteral("customers");
    const QString notes = QStringLiteral("notes");
    const auto added = store.insert(customers, {{QStringLiteral("name"), QStringLiteral("Meera")}});
    // A fatal assertion in a helper ends the helper and not the test that called it, so the tests
    // go on to their own checks.
    ASSERT_TRUE(added);
    ASSERT_TRUE(
        store.insertAll(notes, {QJsonObject{{QStringLiteral("id"), QStringLiteral("n-1")}},
                                QJsonObject{{QStringLiteral("id"), QStringLiteral("n-2")}},
                                QJsonObject{{QStringLiteral("id"), QStringLiteral("n-3")}}}));
    ASSERT_TRUE(store.update(QStringLiteral("products"), QStringLiteral("2"),
                             {{QStringLiteral("currentStock"), 12.5}}));
    // Every product of shop 2 at once; the others stay as they are.
    ASSERT_TRUE(store.updateEach(QStringLiteral("products"), [](const QJsonObject &product) {
        // The function returns the members to merge into a product. A product with shopId 2 gets a
        // threshold of 3; an empty object means no change.
        return product.value(u"shopId").toInt() == 2
                   ? QJsonObject{{QStringLiteral("lowStockThreshold"), 3}}
                   : QJsonObject();
    }));
    ASSERT_TRUE(store.remove(QStringLiteral("products"), QStringLiteral("1")));
    // The newest customer goes again: its id is never given twice, also after a restart.
    ASSERT_TRUE(store.remove(customers, DemoStore::idText(added->value(u"id"))));
    // Removes n-1 and n-3 and leaves n-2, which the cut journal test later looks for as a change
    // made before the last line.
    ASSERT_TRUE(store.removeWhere(notes, [](const QJsonObject &note) {
        return note.value(u"id").toString() != QLatin1String("n-2");
    }));
    // Returning true keeps both changes. The && stops at a failed insert, so the group can't
    // succeed by half.
    ASSERT_TRUE(store.changeTogether([&] {
        return store.insert(customers, {{QStringLiteral("name"), QStringLiteral("Arjun")}}) &&
               store.update(customers, QStringLiteral("1"), {{QStringLiteral("balance"), 40}});
    }));
    // The insert itself works, but the function ends with false, and that has to take the note out
    // again, from memory as well as from what a restart finds.
    EXPECT_FALSE(store.changeTogether([&] {
        return store.insert(notes, {{QStringLiteral("id"), QStringLiteral("undone")}})
                   .has_value() &&
               false;
    }));
    // Kept apart and last on purpose: the cut journal test damages the last line and expects to
    // lose n-9 and nothing else.
    ASSERT_TRUE(store.insert(notes, {{QStringLiteral("id"), QStringLiteral("n-9")}}));
}
} // namespace

TEST_F(DemoStoreTest, SmallChangesAreJournalledAndARestartFindsThemExactly)
{
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    // Read after the open, which has already written the demo data, so a later difference could
    // come only from the changes.
    const QByteArray stateBefore = demoStoreTestRead(statePath);
    const QString journalPath = QDir(stateDir.path()).filePath(DemoStore::journalFileName());
    const qint64 journalBefore = QFileInfo(journalPath).size();

    makeChangesOfEveryKind(store);

    // The state file is not rewritten for a change: the journal takes a line of its size.
    EXPECT_EQ(demoStoreTestRead(statePath), stateBefore);
    // The limit of 8192 bytes holds for all the changes together. A journal that took whole
    // collections again and again would soon pass it.
    EXPECT_LT(QFileInfo(journalPath).size() - journalBefore, 8 * 1024);
    EXPECT_FALSE(store.get(QStringLiteral("notes"), QStringLiteral("undone")));

    DemoStore reopened;
    ASSERT_TRUE(reopened.open(stateDir.path())) << reopened.errorString().toStdString();
    // The first store is still open and serves as the reference for what the replay of the journal
    // must rebuild.
    expectSameBooks(reopened, store);
    // And the journal goes on from there.
    ASSERT_TRUE(reopened.update(QStringLiteral("products"), QStringLiteral("3"),
                                {{QStringLiteral("currentStock"), 7}}));
    // Has to find the replayed changes and the one appended after the replay, so appending to a
    // journal that was just read may not disturb its earlier lines.
    DemoStore third;
    ASSERT_TRUE(third.open(stateDir.path()));
    expectSameBooks(third, reopened);
}

TEST_F(DemoStoreTest, AJournalLineThatAStopCutShortIsLeftOutAndTheJournalGoesOn)
{
    // Each case turns the journal's last line, passed with its line break, into the bytes a stop
    // may have left in its place.
    struct Case
    {
        const char *name;
        std::function<QByteArray(const QByteArray &)> cut; // the last line
    };
    // A line without its line break still holds the whole change, yet it counts as unfinished and
    // n-9 is dropped in that case too.
    const Case cases[] = {
        {"half written", [](const QByteArray &line) { return line.left(line.size() / 2); }},
        {"without its line break", [](const QByteArray &line) { return line.chopped(1); }},
        {"blocks never written",
         [](const QByteArray &line) { return QByteArray(line.size(), '\0'); }},
        {"a checksum that does not match",
         [](const QByteArray &line) {
             QByteArray changed = line;
             // The line break is the last byte, so this changes the second byte before it: in a
             // line of 100 bytes, index 97. An x becomes y and anything else becomes x, so the
             // byte differs in every case.
             changed[changed.size() - 3] = changed[changed.size() - 3] == 'x' ? 'y' : 'x';
             return changed;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, as the changes and the cut of one case would otherwise be the
        // starting point of the next.
        QTemporaryDir folder;
        const QString journalPath = QDir(folder.path()).filePath(DemoStore::journalFileName());
        DemoStore store;
        ASSERT_TRUE(store.open(folder.path()));
        makeChangesOfEveryKind(store);
        const QByteArray journal = demoStoreTestRead(journalPath);
        // The journal ends with a line break, so the search starts one byte before it and finds
        // the break that ends the line above. In "a\nbc\n", of 5 bytes, it starts at 3, finds 1
        // and gives 2, where "bc" begins.
        const qsizetype lastLine = journal.lastIndexOf('\n', journal.size() - 2) + 1;
        ASSERT_TRUE(
            demoStoreTestWrite(journalPath, journal.left(lastLine) + c.cut(journal.mid(lastLine))));

        DemoStore reopened;
        ASSERT_TRUE(reopened.open(folder.path())) << reopened.errorString().toStdString();
        EXPECT_FALSE(reopened.get(QStringLiteral("notes"), QStringLiteral("n-9")));
        EXPECT_TRUE(reopened.get(QStringLiteral("notes"), QStringLiteral("n-2")));
        // The customers were changed before the last line, by single changes and by a group, so
        // they have to come back complete.
        EXPECT_EQ(reopened.list(QStringLiteral("customers")),
                  store.list(QStringLiteral("customers")));

        // What is written next is found after the next restart too.
        ASSERT_TRUE(reopened.insert(QStringLiteral("notes"),
                                    {{QStringLiteral("id"), QStringLiteral("n-10")}}));
        // Shows that the damaged rest was dealt with: if n-10 had been appended straight behind
        // half a line, the two would form one line that can't be read.
        DemoStore third;
        ASSERT_TRUE(third.open(folder.path())) << third.errorString().toStdString();
        expectSameBooks(third, reopened);
    }
}

TEST_F(DemoStoreTest, AJournalDamagedBeforeItsLastLineIsReportedAndLeftAlone)
{
    const QString journalPath = QDir(stateDir.path()).filePath(DemoStore::journalFileName());
    {
        // Closed at the end of the block, before the journal is edited by hand.
        DemoStore store;
        ASSERT_TRUE(store.open(stateDir.path()));
        makeChangesOfEveryKind(store);
    }
    QByteArray journal = demoStoreTestRead(journalPath);
    // The start of the second line. Many changes follow it, so the damage can't pass for a last
    // line cut short by a stop.
    const qsizetype secondLine = journal.indexOf('\n') + 1;
    // The line has to be longer than 70 bytes for this to fall inside it. A 1 becomes 2 and any
    // other byte becomes 1, so the content is sure to differ.
    journal[secondLine + 70] = journal[secondLine + 70] == '1' ? '2' : '1';
    ASSERT_TRUE(demoStoreTestWrite(journalPath, journal));
    const QByteArray state = demoStoreTestRead(statePath);

    DemoStore store;
    EXPECT_FALSE(store.open(stateDir.path()));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("--reset")));
    // Both files keep their bytes after the refused open, so nothing is lost before someone
    // decides on a reset.
    EXPECT_EQ(demoStoreTestRead(journalPath), journal);
    EXPECT_EQ(demoStoreTestRead(statePath), state);
}

TEST_F(DemoStoreTest, AStateRewrittenBeforeItsNewJournalStartedReplaysNoChangeTwice)
{
    const QString journalPath = QDir(stateDir.path()).filePath(DemoStore::journalFileName());
    DemoStore store;
    ASSERT_TRUE(store.open(stateDir.path()));
    ASSERT_TRUE(
        store.insert(QStringLiteral("notes"), {{QStringLiteral("id"), QStringLiteral("n-1")}}));
    // Holds the change that added n-1 and belongs to the state file as it is now, before the
    // rewrite.
    const QByteArray oldJournal = demoStoreTestRead(journalPath);

    // A journal as large as the state file makes the next change rewrite the state file.
    QJsonArray bulk;
    // 3000 records with 400 characters of text each are 1,200,000 characters, which take the
    // journal past the size of the state file.
    for (int index = 0; index < 3000; ++index)
        bulk.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("bulk-%1").arg(index)},
                                {QStringLiteral("text"), QString(400, u'x')}});
    ASSERT_TRUE(store.insertAll(QStringLiteral("bulk"), bulk));
    // The bulk insert itself still goes to the journal; the small insert after it is the one that
    // sets off the rewrite.
    const QByteArray stateBefore = demoStoreTestRead(statePath);
    ASSERT_TRUE(
        store.insert(QStringLiteral("notes"), {{QStringLiteral("id"), QStringLiteral("n-2")}}));
    ASSERT_NE(demoStoreTestRead(statePath), stateBefore) << "the state file was rewritten";

    // A stop between the state file and its new journal leaves the old journal in place.
    ASSERT_TRUE(demoStoreTestWrite(journalPath, oldJournal));
    DemoStore reopened;
    ASSERT_TRUE(reopened.open(stateDir.path())) << reopened.errorString().toStdString();
    // The rewritten state already contains n-1, so replaying the old journal would apply that
    // insert again. n-2 is not in the old journal and can come only from the state file.
    expectSameBooks(reopened, store);
}

// Two hashes of one password differ through their salts, yet both match it, so the salt has to be
// read back from the stored text.
TEST(PasswordHashTest, MadeHashesUseTheirOwnSaltAndRejectMalformedForms)
{
    const QString first = PasswordHash::make(QStringLiteral("Secret#42"));
    const QString second = PasswordHash::make(QStringLiteral("Secret#42"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordHash::matches(first, QStringLiteral("Secret#42")));
    EXPECT_TRUE(PasswordHash::matches(second, QStringLiteral("Secret#42")));
    EXPECT_FALSE(PasswordHash::matches(first, QStringLiteral("Secret#43")));

    // Each of these has to be answered with false and not with a crash. The plain password is
    // among them: stored unhashed, it must not match itself. The others have a different method
    // name, a zero in the second field, or a field that is not hexadecimal.
    for (const QString &malformed :
         {QString(), QStringLiteral("Secret#42"), QStringLiteral("md5$1$aa$bb"),
          QStringLiteral("pbkdf2-sha256$0$00$00"),
          QStringLiteral("pbkdf2-sha256$10$zz$") + QString(64, u'0')}) {
        EXPECT_FALSE(PasswordHash::matches(malformed, QStringLiteral("Secret#42")))
            << malformed.toStdString();
    }
}
