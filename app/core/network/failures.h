#pragma once

#include "platform/state/expected_failure.h"

#include <QMap>
#include <QString>
#include <exception>

// Failure values of the repositories.
struct Failure
{
    enum class Kind { server, network, validation };

    Kind kind = Kind::server;
    QString message;
    QMap<QString, QString> errors; // validation only: field name to message
    // A write carrying an idempotency key whose failed answer was not the service's refusal
    // (ResponseFailures::keyedWrite): it may have been done.
    bool mayBeDone = false;
    // A keyed write the service refused because an earlier attempt under the same key, sent
    // with other details, went through (ResponseFailures::earlierAttemptDone). It counts as
    // mayBeDone too, so that the record is read again.
    bool earlierAttemptDone = false;

    static Failure server(QString message) { return {Kind::server, std::move(message), {}}; }
    static Failure network(QString message) { return {Kind::network, std::move(message), {}}; }
    static Failure validation(QString message, QMap<QString, QString> errors = {})
    {
        return {Kind::validation, std::move(message), std::move(errors)};
    }
    bool isServerFailure() const { return kind == Kind::server; }
    bool isNetworkFailure() const { return kind == Kind::network; }
    bool isValidationFailure() const { return kind == Kind::validation; }
    // What a keyed write's failure tells: `mayBeDoneText` while it may have gone through, else
    // its own message (the service's refusal, or the earlier attempt that went through).
    QString keyedWriteText(const QString &mayBeDoneText) const
    {
        return mayBeDone && !earlierAttemptDone ? mayBeDoneText : message;
    }
    bool operator==(const Failure &) const = default;
};

// The repositories that report failures by exception throw this.
class ServerException : public std::exception, public ExpectedFailure
{
public:
    explicit ServerException(QString message);
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
