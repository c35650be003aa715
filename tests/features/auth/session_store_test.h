#pragma once

#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// What a test of the session's state holders starts from: a private settings folder with the
// settings store open, and a session store whose secrets live in memory. Fixtures that add
// their own set-up call SetUp() first and TearDown() last; a test may run both again to start
// over.
class SessionStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
        store = std::make_shared<AuthLocalProvider>(std::make_shared<MemorySecureStore>());
    }

    void TearDown() override
    {
        SharedPref::resetForTesting();
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    // Lets queued state deliveries reach the listener.
    static void settle() { EXPECT_TRUE(TestWait::settleQueued()) << "queued calls kept coming"; }

    // Runs the event loop until the condition holds, then lets what it queued be delivered.
    template <typename Condition> static bool waitUntil(Condition condition)
    {
        const bool reached = TestWait::until(condition);
        settle();
        return reached && condition();
    }

    std::shared_ptr<AuthLocalProvider> store;

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};
