/*
 * Runs store and server inside the test process, and can replace both while keeping folder and
 * port.
 */
#include "testing/dev_server_fixture.h"

#include "routes/routes.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDevServerFixture, "devserver.fixture")

DevServerFixture::DevServerFixture()
{
    start(0);
}

// Members are destroyed in reverse order, so the server goes before the store its routes refer to.
DevServerFixture::~DevServerFixture() = default;

bool DevServerFixture::restart()
{
    // Read before the reset, which also frees the port for the new server.
    const quint16 port = m_server ? m_server->port() : 0;
    m_server.reset();
    m_store.reset();
    return start(port);
}

bool DevServerFixture::start(quint16 port)
{
    if (!m_stateDir.isValid()) {
        qCWarning(lcDevServerFixture) << "[DevServerFixture] No temporary state folder";
        return false;
    }
    auto store = std::make_unique<DemoStore>();
    if (!store->open(m_stateDir.path())) {
        qCWarning(lcDevServerFixture).noquote() << "[DevServerFixture]" << store->errorString();
        return false;
    }
    auto server = std::make_unique<DevServer>();
    registerRoutes(*server, *store);
    if (!server->listen(port))
        return false;
    // Kept only once listening works, so started() stays false after a failure.
    m_store = std::move(store);
    m_server = std::move(server);
    return true;
}
