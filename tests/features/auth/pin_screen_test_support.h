#pragma once

// A session repository whose PIN answers the test scripts, and the app-wide session state
// holder over it, for the tests of the PIN screens and the security page.

#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/session_store_test.h"
#include "features/auth/stub_auth_repository.h"

#include <QCoro/QCoroTimer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <variant>

// The answer of one scripted PIN call: a value or the text of a refusal.
template <typename T> using PinAnswer = std::variant<T, QString>;

// A PIN check refused without looking at the PIN, as the repository answers it.
inline PinCheckFailure lockedPinCheck(const QString &message, std::optional<qint64> retryInMs)
{
    PinCheckFailure failure{Failure::server(message)};
    failure.locked = true;
    failure.retryInMs = retryInMs;
    return failure;
}

class ScriptedPinRepository : public StubAuthRepository
{
public:
    std::shared_ptr<AuthLocalProvider> store;
    PinStatus status;
    bool statusThrows = false; // the status fails with "session expired"
    PinAnswer<PinVerificationResult> verifyAnswer = PinVerificationResult{.valid = true};
    // When set, the PIN check refuses with it instead of giving `verifyAnswer`.
    std::optional<PinCheckFailure> verifyLocked;
    PinAnswer<bool> setupAnswer = true;
    PinAnswer<bool> resetAnswer = true;
    PinAnswer<bool> requireAnswer = true;
    int answerDelayMs = 0;
    QStringList calls; // "verify", "setup", "reset", "require", with their arguments

    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override
    {
        co_return Either<Failure, std::optional<UserSession>>::right(co_await store->getSession());
    }
    QCoro::Task<Either<Failure, bool>> setupAppPin(QString pin, QString confirmPin) override
    {
        calls.append(QStringLiteral("setup %1 %2").arg(pin, confirmPin));
        co_await pause();
        co_return answer(setupAnswer);
    }
    QCoro::Task<Either<Failure, PinStatus>> getPinStatus() override
    {
        if (statusThrows)
            co_return authRefusal<PinStatus>(
                QStringLiteral("Session expired. Please log in again."));
        co_return authAnswer(PinStatus(status));
    }
    QCoro::Task<Either<Failure, bool>> resetAppPin(QString identifier, QString password,
                                                   QString newPin, QString confirmPin) override
    {
        calls.append(
            QStringLiteral("reset %1 %2 %3 %4").arg(identifier, password, newPin, confirmPin));
        co_await pause();
        co_return answer(resetAnswer);
    }
    QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> verifyAppPin(QString pin) override
    {
        using Answer = Either<PinCheckFailure, PinVerificationResult>;
        calls.append(QStringLiteral("verify %1").arg(pin));
        co_await pause();
        if (verifyLocked)
            co_return Answer::left(*verifyLocked);
        if (const auto *message = std::get_if<QString>(&verifyAnswer))
            co_return Answer::left(PinCheckFailure{Failure::server(*message)});
        co_return Answer::right(std::get<PinVerificationResult>(verifyAnswer));
    }
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) override
    {
        calls.append(QStringLiteral("require %1").arg(required));
        co_await pause();
        co_return answer(requireAnswer);
    }
    QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() override
    {
        co_return Either<Failure, std::optional<UserSession>>::right(co_await store->getSession());
    }

private:
    template <typename T> static Either<Failure, T> answer(const PinAnswer<T> &scripted)
    {
        if (const auto *message = std::get_if<QString>(&scripted))
            return authRefusal<T>(*message);
        return authAnswer(std::get<T>(scripted));
    }
    QCoro::Task<void> pause()
    {
        QTimer timer;
        timer.start(answerDelayMs);
        co_await timer;
    }
};

// A fresh settings folder, a session store, the scripted repository and the session holder.
class PinScreenTest : public SessionStoreTest
{
protected:
    void SetUp() override
    {
        SessionStoreTest::SetUp();
        repository = std::make_shared<ScriptedPinRepository>();
        repository->store = store;
        authStatus = std::make_shared<AuthStatusCubit>(
            callOf(std::make_shared<CheckSessionUseCase>(repository)), store,
            callOf(std::make_shared<LogoutUseCase>(repository)));
    }

    void TearDown() override
    {
        authStatus.reset();
        SessionStoreTest::TearDown();
    }

    static UserSession pinTestSession(bool locked, bool hasAppPin, UserRole role = UserRole::seller)
    {
        return UserSession{.accessToken = QStringLiteral("access-1"),
                           .refreshToken = QStringLiteral("refresh-1"),
                           .user = User{.id = QStringLiteral("3"),
                                        .name = QStringLiteral("Amit Patil"),
                                        .role = role,
                                        .shopId = QStringLiteral("1")},
                           .isPinRequired = locked,
                           .hasAppPin = hasAppPin,
                           .pinRequired = locked};
    }

    // Stores the session and brings the session holder to its state.
    void signIn(const UserSession &session)
    {
        QCoro::waitFor(store->saveSession(session, true));
        authStatus->loginCompleted(session);
        settle();
    }

    // Presses each digit of `digits` on the entry.
    template <typename Entry> static void type(Entry &entry, const QString &digits)
    {
        for (const QChar digit : digits)
            entry.press(QString(digit));
    }

    std::shared_ptr<ScriptedPinRepository> repository;
    std::shared_ptr<AuthStatusCubit> authStatus;
};
