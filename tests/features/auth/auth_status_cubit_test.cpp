/*
 * Tests the session state holder `AuthStatusCubit` over a local session store, a scripted
 * repository and a token manager. The tests call the cubit, let the work it queued settle, and
 * then compare the recorded state kinds, the cubit's current state and what the store holds. The
 * fixture hands one store to the cubit, the repository and the token manager, so a session saved
 * or cleared through one is seen by the others. `startWith` signs in and empties the record, so
 * that later expectations see just what the tested call caused.
 */
#include "core/network/auth_token_manager.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/session_store_test.h"
#include "features/auth/stub_auth_repository.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Kind = AuthStatusState::Kind;

// A repository whose session check and sign-out the test decides.
class ScriptedSessionRepository : public StubAuthRepository
{
public:
    std::optional<UserSession> checkedSession;
    enum class CheckEnd { answers, throws, refuses };
    // A check can fail in two ways: `throws` ends it with an exception, `refuses` with a `Failure`
    // value. `checkedSession` is used for `answers` alone, where an empty value means that nobody
    // is signed in.
    CheckEnd checkEnd = CheckEnd::answers;
    int logoutDelayMs = 0;
    int logoutCalls = 0;
    // Must be set before `logout` or `getLocalSession` runs, as both dereference it unchecked; the
    // fixture does so in `SetUp`.
    std::shared_ptr<AuthLocalProvider> store;

    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override
    {
        // The body is a coroutine, so the exception is kept in the task and comes out where the
        // task is awaited, not at the call.
        if (checkEnd == CheckEnd::throws)
            throw std::runtime_error("check failed");
        if (checkEnd == CheckEnd::refuses)
            co_return authRefusal<std::optional<UserSession>>(QStringLiteral("check refused"));
        co_return authAnswer(checkedSession);
    }
    QCoro::Task<Either<Failure, bool>> logout() override
    {
        // Counted before the pause, so that a call overlapping an earlier one is counted as well.
        ++logoutCalls;
        if (logoutDelayMs > 0) {
            QTimer delay;
            delay.start(logoutDelayMs);
            // Waiting here gives control back to the event loop, which lets a test start another
            // sign-out while this one is unfinished.
            co_await delay;
        }
        co_await store->clearSession();
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() override
    {
        co_return authAnswer(co_await store->getSession());
    }
};

// `locked` sets both `isPinRequired` and `pinRequired`. `hasAppPin` is true either way, so an open
// session from here still has a PIN and can be locked later.
UserSession cubitTestSession(bool locked)
{
    return UserSession{.accessToken = QStringLiteral("access-1"),
                       .refreshToken = QStringLiteral("refresh-1"),
                       .user = User{.id = QStringLiteral("3"),
                                    .name = QStringLiteral("Amit Patil"),
                                    .role = UserRole::seller,
                                    .shopId = QStringLiteral("1")},
                       .isPinRequired = locked,
                       .hasAppPin = true,
                       .pinRequired = locked};
}

class AuthStatusCubitTest : public SessionStoreTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the objects built below take `store` from it.
        SessionStoreTest::SetUp();
        seen.clear();
        repository = std::make_shared<ScriptedSessionRepository>();
        repository->store = store;
        tokens = std::make_shared<AuthTokenManager>(QStringLiteral("http://127.0.0.1:9/"), store);
        cubit = std::make_shared<AuthStatusCubit>(
            callOf(std::make_shared<CheckSessionUseCase>(repository)), store,
            callOf(std::make_shared<LogoutUseCase>(repository)), tokens);
        cubit->listen(cubit.get(),
                      [this](const AuthStatusState &state) { seen.append(state.kind); });
    }

    void TearDown() override
    {
        // The cubit is released before the base tears down. `SetUp` builds everything anew, so the
        // pair can also be called in the middle of a test.
        cubit.reset();
        SessionStoreTest::TearDown();
    }

    // Stores the session and brings the holder to its state, then forgets what was seen.
    void startWith(const UserSession &session)
    {
        QCoro::waitFor(store->saveSession(session, true));
        cubit->loginCompleted(session);
        // The sign-in's own state has to be delivered before `seen` is emptied, or it could turn
        // up later among the states a test expects.
        settle();
        seen.clear();
    }

    std::shared_ptr<ScriptedSessionRepository> repository;
    std::shared_ptr<AuthTokenManager> tokens;
    std::shared_ptr<AuthStatusCubit> cubit;
    // Kinds in the order of their delivery, repeats included.
    QList<Kind> seen;
};

// The check reports loading and then one final state. An answer decides that state by itself;
// after an exception or a refusal the stored session decides. With an open session stored, a
// throwing check ends in `authenticated`, and with nothing stored in `unauthenticated`.
TEST_F(AuthStatusCubitTest, StartUpCheckEndsInTheStoredSessionsState)
{
    struct Case
    {
        const char *name;
        std::optional<UserSession> checked;
        ScriptedSessionRepository::CheckEnd checkEnd;
        // Put into the store before the check, apart from `checked`, which is what the repository
        // answers.
        std::optional<UserSession> stored;
        Kind expected;
    };
    using End = ScriptedSessionRepository::CheckEnd;
    const Case cases[] = {
        {"no session", std::nullopt, End::answers, std::nullopt, Kind::unauthenticated},
        {"session requiring the PIN", cubitTestSession(true), End::answers, std::nullopt,
         Kind::locked},
        {"open session", cubitTestSession(false), End::answers, std::nullopt, Kind::authenticated},
        {"failed check falls back to the store", std::nullopt, End::throws, cubitTestSession(false),
         Kind::authenticated},
        {"refused check falls back to the store", std::nullopt, End::refuses,
         cubitTestSession(false), Kind::authenticated},
        {"failed check without a stored session", std::nullopt, End::throws, std::nullopt,
         Kind::unauthenticated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a cubit in its initial state and an empty record, so the fixture is
        // rebuilt here. The last `SetUp` is matched by the `TearDown` that the framework runs.
        TearDown();
        SetUp();
        // Without a cleared store the last case could find the open session saved by the case
        // before it and end in `authenticated`.
        QCoro::waitFor(store->clearSession());
        if (c.stored)
            QCoro::waitFor(store->saveSession(*c.stored, false));
        repository->checkedSession = c.checked;
        repository->checkEnd = c.checkEnd;
        QCoro::waitFor(cubit->checkSession());
        settle();
        EXPECT_EQ(seen, (QList<Kind>{Kind::loading, c.expected}));
    }
}

// The call changes nothing in the initial state or for an open session. For a locked one it must
// clear `isPinRequired` in the store too, not just in the state, or the stored copy would still be
// locked.
TEST_F(AuthStatusCubitTest, PinUnlockedOnlyUnlocksALockedSession)
{
    QCoro::waitFor(cubit->pinUnlocked());
    EXPECT_EQ(cubit->state().kind, Kind::initial);

    startWith(cubitTestSession(false));
    QCoro::waitFor(cubit->pinUnlocked());
    settle();
    EXPECT_TRUE(seen.isEmpty());

    startWith(cubitTestSession(true));
    QCoro::waitFor(cubit->pinUnlocked());
    EXPECT_EQ(cubit->state().kind, Kind::authenticated);
    EXPECT_FALSE(cubit->state().session->isPinRequired);
    EXPECT_FALSE(QCoro::waitFor(store->getSession())->isPinRequired);
}

TEST_F(AuthStatusCubitTest, TurningTheLaunchPinOnLocksTheRunningSession)
{
    UserSession open = cubitTestSession(false);
    startWith(open);
    // Switching the requirement on locks the open session at once, and both PIN flags reach the
    // store.
    QCoro::waitFor(cubit->syncPinRequirement(true));
    EXPECT_EQ(cubit->state().kind, Kind::locked);
    const auto stored = QCoro::waitFor(store->getSession());
    EXPECT_TRUE(stored->pinRequired);
    EXPECT_TRUE(stored->isPinRequired);

    // The second argument arrives in the session as `hasAppPin`, which was true until now.
    QCoro::waitFor(cubit->syncPinRequirement(false, false));
    EXPECT_EQ(cubit->state().kind, Kind::authenticated);
    EXPECT_FALSE(cubit->state().session->hasAppPin);
    EXPECT_FALSE(QCoro::waitFor(store->getSession())->isPinRequired);
}

// A locked session takes new tokens as well and stays locked. With an empty access token the
// refresh token passed along is not taken, and without a refresh token the old one stays: after
// `new-access` alone it is still `refresh-1`.
TEST_F(AuthStatusCubitTest, SyncTokensReplacesTokensOnlyOfAnOpenSession)
{
    cubit->syncTokens(QStringLiteral("new-access"));
    EXPECT_EQ(cubit->state().kind, Kind::initial);

    startWith(cubitTestSession(true));
    cubit->syncTokens(QString(), QStringLiteral("ignored"));
    EXPECT_EQ(cubit->state().session->refreshToken, QStringLiteral("refresh-1"));
    cubit->syncTokens(QStringLiteral("new-access"));
    EXPECT_EQ(cubit->state().kind, Kind::locked);
    EXPECT_EQ(cubit->state().session->accessToken, QStringLiteral("new-access"));
    EXPECT_EQ(cubit->state().session->refreshToken, QStringLiteral("refresh-1"));
}

TEST_F(AuthStatusCubitTest, UpdateUserStoresTheNewShop)
{
    startWith(cubitTestSession(false));
    const User moved = cubit->state().session->user.copyWith(
        {.shopId = QStringLiteral("2"), .shopName = QStringLiteral("Annapurna Mart Baner")});
    // The new shop has to arrive in the cubit, in the saved preference and in the store's active
    // shop, which are read separately below.
    QCoro::waitFor(cubit->updateUser(moved));
    EXPECT_EQ(cubit->state().kind, Kind::authenticated);
    EXPECT_EQ(cubit->shopId(), QStringLiteral("2"));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QStringLiteral("2"));
    EXPECT_EQ(store->activeShopId(), QStringLiteral("2"));
}

TEST_F(AuthStatusCubitTest, EndingTheSessionRunsEveryCleanupOnceInOrder)
{
    QStringList ran;
    cubit->registerSessionCleanup([&ran] { ran.append(QStringLiteral("dashboard")); });
    // Throws after recording itself; `shops` must still run, so one failing cleanup does not stop
    // those after it.
    cubit->registerSessionCleanup([&ran] {
        ran.append(QStringLiteral("sellers"));
        throw std::runtime_error("cleanup failed");
    });
    cubit->registerSessionCleanup([&ran] { ran.append(QStringLiteral("shops")); });
    const QStringList order{QStringLiteral("dashboard"), QStringLiteral("sellers"),
                            QStringLiteral("shops")};

    // A sign-out tapped twice; the service rejects the session while it runs.
    startWith(cubitTestSession(false));
    // The pause holds the repository's sign-out open while the second call and the rejection come
    // in.
    repository->logoutDelayMs = 50;
    auto first = cubit->logout();
    auto second = cubit->logout();
    QCoro::waitFor(tokens->invalidateSession());
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    // The forced sign-out started by the rejection ends as well.
    EXPECT_TRUE(waitUntil([&] { return ran == order && !store->isLoggedIn(); }));
    // One repository call, one run of the cleanups and one pair of states show that the three
    // overlapping endings were handled as one.
    EXPECT_EQ(repository->logoutCalls, 1);
    EXPECT_EQ(seen, (QList<Kind>{Kind::loading, Kind::unauthenticated}));
    EXPECT_EQ(ran, order);
    EXPECT_FALSE(store->isLoggedIn());

    // A forced sign-out after a new sign-in: the latch was cleared by the new session.
    ran.clear();
    // The cleanups are not registered again; those from the top of the test must serve the second
    // session too.
    startWith(cubitTestSession(false));
    tokens->resetInvalidation();
    QCoro::waitFor(tokens->invalidateSession());
    ASSERT_TRUE(waitUntil([this] { return !seen.isEmpty(); }));
    // A forced sign-out goes straight to `unauthenticated`, without the loading state that
    // `logout` showed above.
    EXPECT_EQ(seen, (QList<Kind>{Kind::unauthenticated}));
    EXPECT_EQ(ran, order);
    EXPECT_FALSE(store->isLoggedIn());

    // Nothing more happens once signed out.
    ran.clear();
    QCoro::waitFor(cubit->logout());
    QCoro::waitFor(cubit->clearLocalSession());
    EXPECT_TRUE(ran.isEmpty());
}

} // namespace
