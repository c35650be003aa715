/*
 * Checks that a use case passes its arguments on in order and that its running call keeps the
 * repository alive after the use case itself is gone.
 */
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/testing/settled_task.h"
#include "stub_auth_repository.h"

#include <QCoro/QCoroTimer>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Answers a PIN reset only after a pause, so that the caller can drop the use case meanwhile.
class SlowPinResetRepository : public StubAuthRepository
{
public:
    // The list belongs to the test and must outlive the call, which writes to it after the pause.
    explicit SlowPinResetRepository(QStringList *received)
        : m_received(received)
    {
    }
    QCoro::Task<Either<Failure, bool>> resetAppPin(QString identifier, QString password,
                                                   QString newPin, QString confirmPin) override
    {
        const auto pause = std::chrono::milliseconds(20);
        // The parameters are taken by value, so they live in the coroutine and are still valid
        // after this suspension.
        co_await QCoro::sleepFor(pause);
        *m_received = QStringList{identifier, password, newPin, confirmPin};
        co_return authAnswer(true);
    }

private:
    QStringList *m_received;
};

TEST(AuthUseCaseTest, ForwardsArgumentsInOrderAndHoldsTheRepositoryUntilTheCallEnds)
{
    QStringList received;
    auto repository = std::make_shared<SlowPinResetRepository>(&received);
    // Watches the repository without keeping it alive; the test's own pointer is moved into the
    // use case.
    const std::weak_ptr<AuthRepository> watch = repository;
    auto useCase = std::make_unique<ResetAppPinUseCase>(std::move(repository));

    auto call = useCase->call(QStringLiteral("1001"), QStringLiteral("secret"),
                              QStringLiteral("1234"), QStringLiteral("5678"));
    // From here on the unfinished call has to hold the repository.
    useCase.reset();
    EXPECT_FALSE(watch.expired());

    EXPECT_EQ(settled(std::move(call)), authAnswer(true));
    EXPECT_EQ(received, (QStringList{QStringLiteral("1001"), QStringLiteral("secret"),
                                     QStringLiteral("1234"), QStringLiteral("5678")}));
    EXPECT_TRUE(watch.expired());
}

} // namespace
