// Reading notifications from the service's answer: strict about kinds, lenient about absence.
#include "core/utils/json_reader.h"
#include "features/notifications/data/models/notification_model.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Checks how the service's JSON becomes notifications, one at a time and as a whole answer, and
// that a written notification reads back equal. Absent and null members, and times that do not
// parse, get defaults, while a value of the wrong JSON kind throws. The moment of reading is
// passed in as the default creation time, so the tests can compare it exactly. Text that is not
// valid JSON becomes an empty object in this helper, so a slip in a case's text looks like absent
// members.
QJsonObject notificationJson(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Differs from the times written in the cases, so a fallback cannot pass for a parsed value.
const QDateTime readingTime = QDateTime(QDate(2026, 6, 12), QTime(9, 30), Qt::UTC);

struct ReadingCase
{
    const char *name;
    QByteArray json;
    QString id;
    QString type;
    QDateTime createdAt;
    QJsonObject data;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const ReadingCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotificationModelReading : public ::testing::TestWithParam<ReadingCase>
{
};

TEST_P(NotificationModelReading, ReadsWhatIsThereAndFillsTheRest)
{
    const ReadingCase &c = GetParam();
    const AppNotification model =
        NotificationModel::fromJson(notificationJson(c.json), readingTime);
    EXPECT_EQ(model.id, c.id);
    EXPECT_EQ(model.type, c.type);
    // QDateTime equality compares instants: 13:45 at +05:30 equals the expected 08:15 UTC,
    // whichever offset the model keeps.
    EXPECT_EQ(model.createdAt, c.createdAt);
    EXPECT_EQ(model.data, c.data);
}

// An empty or unparseable time counts as absent because its kind, a string, is still right; only
// the kind is strict.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationModelReading,
    ::testing::Values(
        ReadingCase{"complete",
                    R"({"id":"7","type":"OrderDelivered","createdAt":"2026-06-10T08:15:00.000Z",
                        "data":{"title":"Order delivered","amount":12.5}})",
                    "7", "OrderDelivered", QDateTime(QDate(2026, 6, 10), QTime(8, 15), Qt::UTC),
                    QJsonObject{{"title", "Order delivered"}, {"amount", 12.5}}},
        ReadingCase{"offset time",
                    R"({"id":"1","createdAt":"2026-06-10T13:45:00+05:30"})",
                    "1",
                    "",
                    QDateTime(QDate(2026, 6, 10), QTime(8, 15), Qt::UTC),
                    {}},
        ReadingCase{"nothing", "{}", "", "", readingTime, {}},
        ReadingCase{"nulls",
                    R"({"id":null,"type":null,"createdAt":null,"data":null})",
                    "",
                    "",
                    readingTime,
                    {}},
        ReadingCase{
            "unparseable time", R"({"id":"2","createdAt":"yesterday"})", "2", "", readingTime, {}},
        ReadingCase{"empty time", R"({"id":"3","createdAt":""})", "3", "", readingTime, {}}),
    [](const auto &info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "offset time"
        // becomes "offset_time".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(NotificationModelReading, ValueOfTheWrongKindFailsNamingTheMember)
{
    // Nothing is converted to fit: a numeric time is not taken as an epoch, and an object written
    // inside a string is not parsed a second time.
    const struct
    {
        QByteArray json;
        const char *member;
    } cases[] = {
        {R"({"id":7})", "id"},
        {R"({"type":true})", "type"},
        {R"({"type":{"name":"OrderDelivered"}})", "type"},
        {R"({"createdAt":1718000000})", "createdAt"},
        {R"({"data":["title"]})", "data"},
        {R"({"data":"{\"title\":\"x\"}"})", "data"},
    };
    for (const auto &c : cases) {
        // Caught by hand, not with EXPECT_THROW, because the message must also name the member.
        // ADD_FAILURE records a case that did not throw and lets the loop go on.
        try {
            NotificationModel::fromJson(notificationJson(c.json), readingTime);
            ADD_FAILURE() << "read without error: " << c.json.constData();
        } catch (const JsonTypeError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.member)))
                << error.message().toStdString();
        }
    }
}

TEST(NotificationModelWriting, WrittenModelReadsBackEqual)
{
    // The 120 ms are there to show a writer that cuts the time to whole seconds.
    const AppNotification model{.id = QStringLiteral("9"),
                                .type = QStringLiteral("MilkCollected"),
                                .createdAt =
                                    QDateTime(QDate(2026, 5, 26), QTime(6, 5, 7, 120), Qt::UTC),
                                .data = QJsonObject{{"animal", "Cow"}}};
    EXPECT_EQ(NotificationModel::fromJson(NotificationModel::toJson(model), readingTime), model);
}

TEST(NotificationAnswerReading, ListIsTakenFromTheAnswerObjectItself)
{
    const auto read = [](const QByteArray &text) {
        return NotificationsRepositoryImpl::readAnswer(QJsonDocument::fromJson(text).object());
    };
    // The ids come as b, a and must stay so: reading the answer does not sort it.
    const QList<AppNotification> list =
        read(R"({"success":true,"notifications":[{"id":"b"},{"id":"a"}],"hasMore":false})");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, QStringLiteral("b"));
    EXPECT_EQ(list[1].id, QStringLiteral("a"));

    // A list nested under "data" is not looked for; it gives an empty result, as a null or absent
    // list does.
    EXPECT_TRUE(read(R"({"data":{"notifications":[{"id":"a"}]}})").isEmpty());
    EXPECT_TRUE(read(R"({"notifications":null})").isEmpty());
    EXPECT_TRUE(read(R"({"success":true})").isEmpty());

    // One bad item fails the whole answer: in the last text the first item is good, yet the
    // numeric id in the second throws and no partial list is returned.
    for (const QByteArray &malformed :
         {QByteArray(R"({"notifications":{"id":"a"}})"), QByteArray(R"({"notifications":["a"]})"),
          QByteArray(R"({"notifications":[{"id":"a"},{"id":1}]})")}) {
        EXPECT_THROW(read(malformed), JsonTypeError) << malformed.constData();
    }
}

} // namespace
