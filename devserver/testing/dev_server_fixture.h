#pragma once

#include "demo_store.h"
#include "dev_server.h"

#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// The stand-in service in-process for tests: a fresh state folder seeded with the demo data,
// every feature's routes, listening on a free port of 127.0.0.1. Point the client at baseUrl().
class DevServerFixture
{
public:
    DevServerFixture();
    ~DevServerFixture();

    // False when the state folder could not be made or the server could not listen.
    bool started() const { return m_server != nullptr; }
    DevServer &server() { return *m_server; }
    DemoStore &store() { return *m_store; }
    QUrl baseUrl() const { return m_server->baseUrl(); }
    QString stateDir() const { return m_stateDir.path(); }

    // Replaces the server and the store by new ones on the same state folder and port, as a
    // restart of the service would; faults and the request log start empty.
    bool restart();

private:
    bool start(quint16 port);

    QTemporaryDir m_stateDir;
    std::unique_ptr<DemoStore> m_store;
    std::unique_ptr<DevServer> m_server;
};
