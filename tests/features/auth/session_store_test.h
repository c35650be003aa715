#pragma once

#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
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
    static void settle(int ms = 10)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Runs the event loop until the condition holds (at most five seconds).
    template <typename Condition> static bool waitUntil(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            settle(5);
        settle();
        return condition();
    }

    std::shared_ptr<AuthLocalProvider> store;

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};
