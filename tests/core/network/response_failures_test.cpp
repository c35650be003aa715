#include "core/network/response_failures.h"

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
