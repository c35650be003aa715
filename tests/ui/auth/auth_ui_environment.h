#pragma once

#include "testing/dev_server_fixture.h"

#include <QString>
#include <QStringList>
#include <memory>

class AuthStatusCubit;
class AppRouter;
class KitScene;

// The signed-out screens' world for view tests: the stand-in service in-process, the REST
// client and the session services registered as at start-up (secrets kept in memory), the
// session state holder signed out, the router following it, and the one-time codes that the
// stand-in writes to its log.
class AuthUiEnvironment
{
public:
    AuthUiEnvironment();
    ~AuthUiEnvironment();

    DevServerFixture &server() { return *m_server; }
    AuthStatusCubit &session() const;
    AppRouter &router() const;

    // Signs the demo owner in as the sign-in page would; true once the router is on the
    // dashboard. A refused sign-in is a test failure.
    bool signInDemoOwner();
    // The same for the demo seller of the owner's first shop (Amit Patil).
    bool signInDemoSeller();
    // The same for the demo delivery staff member of shop 1 (Suresh Yadav), on their dashboard.
    bool signInDemoDelivery();
    // The same for the demo customer (Neha Kulkarni), on the customer portal.
    bool signInDemoCustomer();
    // Any account with the demo password, once the router is on `home`.
    bool signInDemo(const QString &phone, const QString &home);
    // Signs out; true once the router is on the sign-in page.
    bool signOut();

    // The last one-time code the stand-in logged; empty when none.
    static QString lastOneTimeCode();
    // The message of the toast on screen; empty when none.
    static QString currentToast();
    // Waits until the toast on screen says that.
    static bool waitForToast(const QString &message);
    // Waits until the scene's router view shows the router's page on top and no transition
    // runs: a click sent during one is lost.
    bool waitUntilSettled(const KitScene &scene) const;

private:
    std::unique_ptr<DevServerFixture> m_server;
};
