/*
 * Checks how the host passes on an exception caught at its edge: to the reporter stored as a
 * property on the application object, or to the log when there is none or when it throws too. Each
 * test may store a hook, then throws and reports inside the catch block, and reads what the hook
 * or the message handler recorded.
 */
#include "host_application.h"
#include "platform/async/host_bridge.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// Hooks are plain functions, as the module stores one; they record into the fixture's statics.
class HostApplicationReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The records are static and outlive each test's fixture object, so they are cleared
        // before every test.
        reportedMessage.clear();
        reportCount = 0;
        logged.clear();
        m_previousHandler = qInstallMessageHandler(&collectMessage);
    }
    // Puts the earlier handler back, or later tests' messages would still be collected here.
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    static void recordCurrentException()
    {
        ++reportCount;
        try {
            // Rethrows the exception being handled to learn its type. This works only while the
            // caller's catch block is still active, which is why throwAndReport() reports from
            // inside it.
            throw;
        } catch (const std::runtime_error &error) {
            reportedMessage = error.what();
        } catch (...) {
            reportedMessage = "<other>";
        }
    }

    static void failToReport() { throw std::logic_error("reporter broke"); }

    static void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        logged << message;
    }

    static void storeHook(QObject &holder, HostBridge::ReportCurrentException hook)
    {
        // The function pointer travels as an integer of pointer size, so the reader must convert
        // it back to the same function type.
        holder.setProperty(HostBridge::reportCurrentExceptionProperty,
                           QVariant::fromValue(reinterpret_cast<quintptr>(hook)));
    }

    static void throwAndReport(const QObject &holder)
    {
        try {
            throw std::runtime_error("event handler failed");
        } catch (...) {
            HostApplication::reportCurrentException(holder);
        }
    }

    static inline std::string reportedMessage;
    static inline int reportCount = 0;
    static inline QStringList logged;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(HostApplicationReport, HandsTheCurrentExceptionToTheModulesReporter)
{
    QObject application;
    storeHook(application, &recordCurrentException);

    throwAndReport(application);

    EXPECT_EQ(reportCount, 1);
    EXPECT_EQ(reportedMessage, "event handler failed");
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

TEST_F(HostApplicationReport, LogsTheExceptionWhenTheModuleStoredNoReporter)
{
    QObject application;

    throwAndReport(application);

    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.constFirst().contains(QStringLiteral("event handler failed")))
        << logged.constFirst().toStdString();
}

TEST_F(HostApplicationReport, LogsBothErrorsWhenTheReporterThrows)
{
    QObject application;
    storeHook(application, &failToReport);

    throwAndReport(application);

    const QString log = logged.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("reporter broke"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("event handler failed"))) << log.toStdString();
}
