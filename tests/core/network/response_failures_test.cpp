#include "core/network/response_failures.h"

#include "core/localization/app_localizations.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

HttpError answered(int status, QJsonValue body)
{
    HttpResponse response;
    response.statusCode = status;
    response.data = std::move(body);
    return HttpError(HttpErrorType::badResponse, HttpRequest{}, QStringLiteral("refused"), {},
                     response);
}

const QJsonObject withMessage{{QStringLiteral("message"), QStringLiteral("Not enough stock")}};

} // namespace

TEST(ResponseFailures, OnlyTheServicesOwnRefusalSaysAKeyedWriteWasNotDone)
{
    struct Case
    {
        int status;
        QJsonValue body;
        bool refused;
    };
    const Case cases[] = {
        {400, withMessage, true},
        {403, withMessage, true},
        {409, withMessage, true},
        {422, withMessage, true},
        // A gateway's time-out, a too-early or a rate limit says nothing about the write.
        {408, withMessage, false},
        {425, withMessage, false},
        {429, withMessage, false},
        {500, withMessage, false},
        {502, withMessage, false},
        {504, withMessage, false},
        // A refusal status without the service's message is not its verdict.
        {409, QJsonValue(QJsonValue::Undefined), false},
        {422, QJsonObject{{QStringLiteral("message"), QStringLiteral("  ")}}, false},
        {400, QJsonObject{{QStringLiteral("message"), 7}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResponseFailures::refusesKeyedWrite(answered(c.status, c.body)), c.refused)
            << c.status;

    const HttpError dropped(HttpErrorType::connectionError, HttpRequest{},
                            QStringLiteral("dropped"));
    EXPECT_FALSE(ResponseFailures::refusesKeyedWrite(dropped));
}

// The service's refusal of a key sent before with other details says the earlier attempt went
// through: told in the text table's words and marked so the record is read again. Other
// refusals stay the service's verdict, as they came.
TEST(ResponseFailures, AKeySentBeforeWithOtherDetailsIsTheEarlierAttemptDone)
{
    const QJsonObject sentBefore{
        {QStringLiteral("message"),
         QStringLiteral("This request was already sent with other details (the same "
                        "Idempotency-Key with a different body); nothing was saved")}};
    const Failure done = ResponseFailures::keyedWrite(answered(422, sentBefore),
                                                      Failure::validation(QStringLiteral("raw")));
    EXPECT_TRUE(done.earlierAttemptDone);
    EXPECT_TRUE(done.mayBeDone);
    EXPECT_EQ(done.message, AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
    EXPECT_EQ(done.keyedWriteText(QStringLiteral("may be done")), done.message);

    const Failure refused = ResponseFailures::keyedWrite(
        answered(422, withMessage), Failure::validation(QStringLiteral("Not enough stock")));
    EXPECT_FALSE(refused.earlierAttemptDone);
    EXPECT_FALSE(refused.mayBeDone);
    EXPECT_EQ(refused.keyedWriteText(QStringLiteral("may be done")), u"Not enough stock");
    // The same words with a status that is no refusal of the body are no verdict at all.
    const Failure unanswered = ResponseFailures::keyedWrite(answered(504, sentBefore),
                                                            Failure::server(QStringLiteral("x")));
    EXPECT_FALSE(unanswered.earlierAttemptDone);
    EXPECT_EQ(unanswered.keyedWriteText(QStringLiteral("may be done")), u"may be done");

    for (const char *code : {"en", "hi"})
        EXPECT_FALSE(AppLocalizations::get(QStringLiteral("error_earlier_attempt_done"),
                                           QString::fromLatin1(code))
                         .contains(u"Idempotency"))
            << code;
    EXPECT_NE(AppLocalizations::get(QStringLiteral("error_earlier_attempt_done"),
                                    QStringLiteral("hi")),
              AppLocalizations::get(QStringLiteral("error_earlier_attempt_done"),
                                    QStringLiteral("en")));
}
