/*
 * Checks how server answers and transport failures become messages, session decisions and log
 * text. Two helpers build HttpError values, one with a response decoded from a raw body and one
 * without any response, and the tests feed these to ApiEnvelope, ApiResponse, AppFailureMapper and
 * LoggingInterceptor. Most tests run a table of named cases whose name is added to a failure
 * through SCOPED_TRACE. The last two tests cover which paths are excluded from the token refresh
 * and what is masked before logging.
 */
#include "core/crash_reporting/log_redactor.h"
#include "core/network/api_envelope.h"
#include "core/network/api_response.h"
#include "core/network/app_failure.h"
#include "core/network/interceptors/logging_interceptor.h"
#include "core/network/interceptors/token_refresh_interceptor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// An error answer as the client builds it from the raw body.
HttpError errorAnswer(int status, const QByteArray &body,
                      const QString &path = QStringLiteral("/x"))
{
    HttpRequest request;
    request.path = path;
    HttpResponse response;
    response.request = request;
    response.statusCode = status;
    // The raw bytes are kept beside the decoded data because they still show the order in which
    // the server wrote its fields.
    response.rawBody = body;
    // Bytes that are not JSON give a null document, so both type checks fail and the body is kept
    // as text, as for an HTML page. An empty body becomes Undefined rather than an empty string,
    // which keeps "no body" apart from "empty text".
    const QJsonDocument document = QJsonDocument::fromJson(body);
    response.data = document.isObject()  ? QJsonValue(document.object())
                    : document.isArray() ? QJsonValue(document.array())
                    : body.isEmpty()     ? QJsonValue(QJsonValue::Undefined)
                                         : QJsonValue(QString::fromUtf8(body));
    return HttpError(HttpErrorType::badResponse, request, QStringLiteral("status"), {}, response);
}

// A failure without any response, so code under test finds neither a status nor a body to read.
HttpError noAnswer(HttpErrorType type)
{
    return HttpError(type, HttpRequest{}, QStringLiteral("Connection refused"));
}
} // namespace

TEST(ApiEnvelope, ExtractErrorMessage)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        QString expected;
    };
    // The expected lines follow the order in the body: phone before name, email before address.
    // QJsonObject sorts its keys, so that order has to come from the raw bytes. At most two lines
    // are shown, and a repeated line counts once. Some fields replace the server's wording with a
    // fixed sentence, and a device field turns the whole message into "Unauthorized". Bodies
    // without a usable text end in "Request failed".
    const QList<Case> cases = {
        {"validation lines in server order, repeats dropped", 422,
         R"({"message":"Validation failed","errors":{"phone":["is invalid","is invalid"],"name":"is required"}})",
         QStringLiteral("Phone number: is invalid\nName: is required")},
        {"only the first two lines", 422,
         R"({"message":"Validation failed","errors":{"email":"bad","address":"long","notes":"x"}})",
         QStringLiteral("Email: bad\nAddress: long")},
        {"device field, any case and spaces", 422,
         R"({"message":"Validation failed","errors":{"name":"x"," DeviceId ":"missing"}})",
         QStringLiteral("Unauthorized")},
        {"identifier mentioning valid", 422,
         R"({"message":"Validation failed","errors":{"identifier":"must be valid"}})",
         QStringLiteral("Enter a valid phone number or email address.")},
        {"password too short", 422,
         R"({"message":"Validation failed","errors":{"password":"At least 8 characters"}})",
         QStringLiteral("Please enter your password.")},
        {"pincode digits", 422,
         R"({"message":"Validation failed","errors":{"pincode":"must have 6 digits"}})",
         QStringLiteral("Pincode must be 6 digits.")},
        {"unknown field keeps its name", 422,
         R"({"message":"Validation failed","errors":{"hsn":"bad"}})", QStringLiteral("hsn: bad")},
        {"validation with nothing to show uses the message", 422,
         R"({"message":"Validation failed","errors":{"name":"  "}})",
         QStringLiteral("Validation failed")},
        {"error member without message", 400, R"({"error":"Out of stock"})",
         QStringLiteral("Out of stock")},
        {"empty message and error", 400, R"({"message":"","error":""})",
         QStringLiteral("Request failed")},
        {"security verification", 403, R"({"message":"Security verification failed"})",
         QStringLiteral("Unauthorized")},
        {"unsupported platform", 401, R"({"message":"Unsupported platform: linux"})",
         QStringLiteral("Unauthorized")},
        {"HTML page", 502, "<html>Bad gateway</html>", QStringLiteral("Request failed")},
        {"array body", 400, "[1]", QStringLiteral("Request failed")},
        {"message of another type", 400, R"({"message":12})", QStringLiteral("Request failed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApiEnvelope::extractErrorMessage(errorAnswer(c.status, c.body)), c.expected);
    }
    // Without a response there is no server text, so the caller's fallback is returned.
    EXPECT_EQ(ApiEnvelope::extractErrorMessage(noAnswer(HttpErrorType::connectionError),
                                               QStringLiteral("Try again")),
              QStringLiteral("Try again"));
}

TEST(ApiEnvelope, ClassifiesSessionErrors)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        // True only for a 401 whose body is a JSON object with the expected message and no claim
        // of success.
        bool expired;
        bool shopAccessLost;
        // Left empty where the logout message is not checked.
        QString logoutMessage;
    };
    // The first case is the only one that counts as expired. Each of the next three changes one
    // condition: "success" is true, the status is 403, or the same words arrive as plain text.
    // Losing shop access is a separate verdict, tied here to 403 answers with particular messages;
    // another 403 does not invalidate the shop access but still has a logout message.
    const QList<Case> cases = {
        {"expired token",
         401,
         R"({"success":false,"message":"Invalid or expired token"})",
         true,
         false,
         {}},
        {"expired token claiming success",
         401,
         R"({"success":true,"message":"Invalid or expired token"})",
         false,
         false,
         {}},
        {"expired token as 403",
         403,
         R"({"message":"Invalid or expired token"})",
         false,
         false,
         {}},
        {"expired token as text", 401, "Invalid or expired token", false, false, {}},
        {"no access to this shop", 403, R"({"message":"No access to this shop"})", false, true,
         QStringLiteral("No access to this shop. Please sign in again.")},
        {"shop context required", 403, R"({"message":"Shop context required"})", false, true,
         QStringLiteral("No shop selected. Please sign in again.")},
        {"other 403", 403, R"({"message":"Forbidden"})", false, false, QStringLiteral("Forbidden")},
        {"other 403 without text", 403, R"({})", false, false,
         QStringLiteral("Your account no longer has access. Please sign in again.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpError error = errorAnswer(c.status, c.body);
        EXPECT_EQ(ApiEnvelope::isExpiredAccessTokenError(error), c.expired);
        EXPECT_EQ(ApiEnvelope::isShopAccessInvalidatingError(error), c.shopAccessLost);
        // Skips the check for cases without an expected text, so they say nothing about the
        // message they would get.
        if (!c.logoutMessage.isEmpty()) {
            EXPECT_EQ(ApiEnvelope::shopAccessLogoutMessage(error), c.logoutMessage);
        }
    }

    // The mark belongs to the error: a new one starts unhandled, and marking it is visible to a
    // later question about the same object.
    HttpError error = errorAnswer(401, "{}");
    EXPECT_FALSE(ApiEnvelope::wasSessionErrorHandled(error));
    ApiEnvelope::markSessionErrorHandled(error);
    EXPECT_TRUE(ApiEnvelope::wasSessionErrorHandled(error));
}

TEST(ApiEnvelope, UnwrapDataAndErrorResponse)
{
    // Anything that is not an object is returned as an array, so this helper suits only bodies
    // holding one of the two.
    const auto parse = [](const QByteArray &json) {
        const QJsonDocument d = QJsonDocument::fromJson(json);
        return d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array());
    };
    // The inner object is returned only when "data" is itself an object. With an array in "data",
    // as in the next check, the whole envelope comes back with both of its keys.
    EXPECT_EQ(ApiEnvelope::unwrapData(parse(R"({"data":{"id":1}})")),
              QJsonObject({{QStringLiteral("id"), 1}}));
    EXPECT_EQ(ApiEnvelope::unwrapData(parse(R"({"data":[1],"success":true})"))->keys(),
              (QStringList{QStringLiteral("data"), QStringLiteral("success")}));
    // A body that is not an object gives no result at all, rather than an empty object.
    EXPECT_FALSE(ApiEnvelope::unwrapData(parse("[1]")));
    EXPECT_FALSE(ApiEnvelope::unwrapData(QJsonValue(QStringLiteral("text"))));

    // Field errors are appended to the message: "M", then the field name, its texts joined by
    // commas and a closing semicolon.
    EXPECT_EQ(
        ErrorResponse::fromJson(parse(R"({"message":"M","errors":{"name":["A","B"]}})")).message,
        QStringLiteral("M: name: A, B;"));
    EXPECT_EQ(ErrorResponse::fromJson(parse(R"({"error":["x","y"]})")).message,
              QStringLiteral("x, y"));
    // A null message counts as absent, so the "error" member is used instead.
    EXPECT_EQ(ErrorResponse::fromJson(parse(R"({"message":null,"error":"E"})")).message,
              QStringLiteral("E"));
    EXPECT_EQ(ErrorResponse::fromJson(parse(R"({})")).message, std::nullopt);
    EXPECT_EQ(ErrorResponse::fromJson(QJsonValue(QStringLiteral("plain"))).message,
              QStringLiteral("plain"));
}

TEST(ApiResponse, TakesTheBodyOnlyWhenItHasTheExpectedType)
{
    HttpResponse response;
    response.statusCode = 200;

    // The same object is a body for QJsonObject but not for QJsonArray; a mismatch gives an empty
    // optional.
    response.data = QJsonObject{{QStringLiteral("a"), 1}};
    EXPECT_TRUE(ApiResponse<QJsonObject>::success(response).body());
    EXPECT_FALSE(ApiResponse<QJsonArray>::success(response).body());

    response.data = QStringLiteral("{\"a\":1}"); // JSON sent as text
    // Text is parsed when an object is wanted, but left exactly as it came when QString is the
    // expected type.
    EXPECT_EQ(ApiResponse<QJsonObject>::success(response).body()->value(QStringLiteral("a")), 1);
    EXPECT_EQ(ApiResponse<QString>::success(response).body(), QStringLiteral("{\"a\":1}"));

    response.data = QStringLiteral("<html>");
    const auto html = ApiResponse<QJsonObject>::success(response);
    // An unreadable body does not turn the answer into a failure, so callers must check body() as
    // well as success().
    EXPECT_TRUE(html.success());
    EXPECT_FALSE(html.body());

    response.data = QJsonValue(QJsonValue::Undefined);
    EXPECT_FALSE(ApiResponse<QJsonValue>::success(response).body());

    // The body comes from the second argument; the response still holds the Undefined data set
    // above.
    const auto mapped =
        ApiResponse<QJsonObject>::successMap(response, QJsonObject{{QStringLiteral("b"), 2}});
    EXPECT_EQ(mapped.body()->value(QStringLiteral("b")), 2);

    const auto failed =
        ApiResponse<QJsonObject>::failure(errorAnswer(409, R"({"message":"Taken"})"));
    EXPECT_FALSE(failed.success());
    EXPECT_EQ(failed.statusCode(), 409);
    // A failure keeps the server's JSON as its body, so callers can still read details from it.
    EXPECT_EQ(failed.body()->value(QStringLiteral("message")), QStringLiteral("Taken"));
    EXPECT_TRUE(failed.error());
}

TEST(AppFailureMapper, MapsTransportErrorsAndOtherErrors)
{
    struct Case
    {
        const char *name;
        HttpError error;
        AppFailure expected;
    };
    // The text key used when the status has no key of its own, as for 409 and 503 below.
    const QString fallback = QStringLiteral("error_load");
    // The expected values hold the text key, the server's message, the status and whether a retry
    // makes sense. Missing answers, 409 and 503 can be retried; 422, 401, 403 and 404 cannot. The
    // message of the 503 is dropped although the server sent one, while that of the 409 is kept.
    const QList<Case> cases = {
        {"offline",
         noAnswer(HttpErrorType::connectionError),
         {QStringLiteral("error_network"), std::nullopt, std::nullopt, true}},
        {"receive time-out",
         noAnswer(HttpErrorType::receiveTimeout),
         {QStringLiteral("error_network"), std::nullopt, std::nullopt, true}},
        {"422",
         errorAnswer(422, R"({"message":"Bad qty"})"),
         {QStringLiteral("error_validation"), QStringLiteral("Bad qty"), 422, false}},
        {"401",
         errorAnswer(401, R"({})"),
         {QStringLiteral("error_unauthorized"), std::nullopt, 401, false}},
        {"403",
         errorAnswer(403, R"({"message":"Nope"})"),
         {QStringLiteral("error_forbidden"), QStringLiteral("Nope"), 403, false}},
        {"404",
         errorAnswer(404, R"({"message":"Gone"})"),
         {QStringLiteral("error_not_found"), QStringLiteral("Gone"), 404, false}},
        {"409 keeps the message",
         errorAnswer(409, R"({"message":"Duplicate"})"),
         {fallback, QStringLiteral("Duplicate"), 409, true}},
        {"503 drops the message",
         errorAnswer(503, R"({"message":"Maintenance"})"),
         {fallback, std::nullopt, 503, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppFailureMapper::fromTransportError(c.error, fallback), c.expected);
        // The same error wrapped in an exception pointer must give the same result, so catch-all
        // handlers can use from without knowing the type.
        EXPECT_EQ(AppFailureMapper::from(std::make_exception_ptr(c.error), fallback), c.expected);
    }

    // The length limit includes 160: a text of 160 characters is kept, one of 161 is dropped and
    // leaves only the key.
    const QString text160(160, u'x');
    EXPECT_EQ(AppFailureMapper::fromText(text160, fallback).message, text160);
    EXPECT_EQ(AppFailureMapper::fromText(text160 + u'x', fallback).message, std::nullopt);
    EXPECT_EQ(AppFailureMapper::fromText(QStringLiteral("Exception: boom"), fallback).message,
              std::nullopt);
    // A ServerException keeps its text but has no status, and it may be retried; a validation
    // failure may not.
    EXPECT_EQ(AppFailureMapper::from(
                  std::make_exception_ptr(ServerException(QStringLiteral("Stock low"))), fallback),
              (AppFailure{fallback, QStringLiteral("Stock low"), std::nullopt, true}));
    EXPECT_FALSE(
        AppFailureMapper::from(Failure::validation(QStringLiteral("x")), fallback).retryable);
    // A message of blanks counts as none, so the key is shown instead.
    EXPECT_EQ((AppFailure{QStringLiteral("key"), QStringLiteral("  "), {}, true}).displayMessage(),
              QStringLiteral("key"));
}

TEST(LoggingInterceptor, StatusMessages)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        QString path;
        // No value means that no message is to be shown for this answer.
        std::optional<QString> expected;
    };
    // A 500 hides the server's text behind a fixed sentence, while a 401 or 422 takes its text
    // from "message" or "error" or falls back to a general one. Expired tokens, logout and the
    // sign-in path give no message.
    const QList<Case> cases = {
        {"500", 500, R"({"message":"db down"})", QStringLiteral("/products"),
         QStringLiteral("oops, something went wrong. Please try again later.")},
        {"401 on logout", 401, R"({"message":"x"})", QStringLiteral("/auth/logout"), std::nullopt},
        {"401 expired token", 401, R"({"message":"Invalid or expired token"})",
         QStringLiteral("/products"), std::nullopt},
        {"401 other", 401, R"({"message":"Account disabled"})", QStringLiteral("/products"),
         QStringLiteral("Account disabled")},
        {"401 error member", 401, R"({"error":"Locked"})", QStringLiteral("/products"),
         QStringLiteral("Locked")},
        {"422 without texts", 422, R"({"success":false})", QStringLiteral("/products"),
         QStringLiteral("Something went wrong")},
        {"502 HTML", 502, "<html>502</html>", QStringLiteral("/products"),
         QStringLiteral("Server returned error: 502")},
        {"sign-in screen shows its own", 400, R"({"message":"Wrong password"})",
         QStringLiteral("/auth/login"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The path under test is the second argument; the request inside the response keeps the
        // helper's default "/x".
        EXPECT_EQ(LoggingInterceptor::statusMessage(errorAnswer(c.status, c.body).response, c.path),
                  c.expected);
    }
}

TEST(TokenRefreshInterceptor, ExcludedSignInPaths)
{
    // A query string is ignored and a prefix such as "/api/v1" is accepted.
    for (const char *path : {"/auth/login", "/auth/login?next=1", "/api/v1/auth/refresh",
                             "/auth/verify-reset-otp", "/auth/account"})
        EXPECT_TRUE(TokenRefreshInterceptor::isRefreshExcludedAuthPath(QString::fromLatin1(path)))
            << path;
    // The path has to end with the excluded one, so "/auth/login/extra" is not excluded, and
    // neither are other paths under "/auth/".
    for (const char *path : {"/products", "/auth/pin/verify", "/auth/login/extra", "/auth/me"})
        EXPECT_FALSE(TokenRefreshInterceptor::isRefreshExcludedAuthPath(QString::fromLatin1(path)))
            << path;
}

TEST(LogRedactor, MasksSecretsAndSummarisesBodies)
{
    const QString line = QStringLiteral(
        R"({"Authorization":"Bearer abc.def-ghi","refreshToken":"r1","email":"a.b@example.com","phone":"+91 98765 43210","qty":12})");
    const QString redacted = LogRedactor::redact(line);
    // The quote after r1 is part of the search text, so it matches the end of the token's value
    // rather than any chance "r1".
    for (const char *secret : {"abc.def-ghi", "r1\"", "a.b@example.com", "98765"})
        EXPECT_FALSE(redacted.contains(QLatin1String(secret))) << secret;
    // Masking must leave ordinary fields readable, or the log line would lose its use.
    EXPECT_TRUE(redacted.contains(QStringLiteral("\"qty\":12")));
    // A summary gives no body text: the short one is replaced by a marker, the one of 65
    // characters by its size, and a missing body gives an empty string.
    EXPECT_EQ(LogRedactor::summarizeBody(QJsonValue(QStringLiteral("short")), false),
              QStringLiteral("[omitted]"));
    EXPECT_EQ(LogRedactor::summarizeBody(QString(65, u'a'), false), QStringLiteral("65 bytes"));
    EXPECT_EQ(LogRedactor::summarizeBody(QJsonValue(QJsonValue::Undefined), false), QString());
}
