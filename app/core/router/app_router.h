#pragma once

#include "core/router/route_state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AuthStatusCubit;
class QJSEngine;
class QQmlEngine;
struct AppRoute;

// The one router of the process: the page stack that RouterView shows, the route table
// (app_routes.cpp) and the redirect by session state and role (route_redirect.h).
//
// QML: `import app`, then `Router.go("/login")`, `Router.push("/otp?phone=" + ...)`,
// `Router.goNamed("resetPassword", { phoneOrEmail: p }, { otp: code })`, `Router.pop()`.
//
// Stack: go() replaces the whole stack with one page; push() puts a page over the current one.
// The redirect judges `location`, the page at the bottom of the stack, before every navigation
// and again on every state of the session (AuthStatusCubit): pushed pages never change what it
// judges. When a refresh sends `location` elsewhere, the whole stack is replaced.
//
// Page properties: each route of the table builds the page's initial properties from the
// location's query and the extra value (for example "/otp?phone=98" gives the page
// `phone: "98"`, "/login" gives `initialTab: 0`). RouterView hands them to StackView, which sets
// them while it creates the page, so a page declares exactly those properties
// (`property string phone`). A query value that is absent is the empty text.
//
// A route whose page file is not in the module yet shows the shared "not available yet" page; a
// location that matches no route, or more than five redirects in a row, shows the error page.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON

    // The location the redirect judges (path and query): the page beneath any pushed pages.
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    // The location of the page on top (a pushed page, or `location`).
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stackChanged)
    // The name of the route on top; empty on the error page.
    Q_PROPERTY(QString currentName READ currentName NOTIFY stackChanged)
    // True when a page was pushed over another.
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    static constexpr int redirectLimit = 5;

    // Starts at "/splash" (redirected at once) and follows every state of `session`.
    explicit AppRouter(AuthStatusCubit *session, QObject *parent = nullptr);
    ~AppRouter() override;

    // The process's router (made by createAppRouter); null before.
    static AppRouter *instance();
    // QML singleton factory: the process's router (made here when QML asks first), owned by C++.
    static AppRouter *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Replaces the page stack with `location` (after the redirect).
    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    // Opens `location` over the current page. If the redirect sends it elsewhere, goes there.
    Q_INVOKABLE void push(const QString &location, const QVariant &extra = {});
    // Closes the page on top; does nothing when only one page is open.
    Q_INVOKABLE void pop();
    // go()/push() by route name with query parameters (values as text); unknown names show the
    // error page.
    Q_INVOKABLE void goNamed(const QString &name, const QVariantMap &query = {},
                             const QVariant &extra = {});
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &query = {},
                               const QVariant &extra = {});
    // Judges `location` again and goes elsewhere when the redirect says so; every state of the
    // session calls it.
    Q_INVOKABLE void refresh();
    // The location of a named route with its query; empty for an unknown name.
    Q_INVOKABLE QString locationFor(const QString &name, const QVariantMap &query = {}) const;
    // A location fit for a log line: phone numbers, e-mail addresses and tokens masked.
    Q_INVOKABLE QString loggableLocation(const QString &location) const;

    // The open pages, bottom first, as RouterView shows them. Each is a map: key (unique
    // number), location, name, url (the page's QML file), properties (initial properties),
    // transition (PageTransition::kindName) and duration (ms).
    Q_INVOKABLE QVariantList pages() const;

    QString location() const;
    QString currentLocation() const;
    QString currentName() const;
    bool canPop() const;
    int depth() const;

    // The route state of the page on top.
    RouteState currentState() const;

    // Where a matched location is sent instead, or none when it stays.
    using Redirect = std::function<std::optional<QString>(const QString &matchedLocation)>;
    // Replaces the session redirect (tests).
    void setRedirectForTesting(Redirect redirect);
    // Deletes the process's router (tests).
    static void resetForTesting();

signals:
    void locationChanged();
    void stackChanged();
    // The stack changed. operation: "replace" (the stack is now `page` alone), "update" (the
    // stack is now the bottom page alone, kept, with `page`'s location and properties), "push"
    // (`page` was put on top) or "pop" (the top page was closed; `page` is the one now on top).
    void navigated(const QString &operation, const QVariantMap &page);

private:
    struct OpenPage
    {
        int key = 0;
        RouteState state;
        QVariantMap view; // the map pages() hands out
    };

    enum class Operation { replace, push };

    // Runs the redirect from `state` until it stays; false after too many redirects.
    bool resolve(RouteState &state) const;
    void navigate(RouteState state, Operation operation);
    OpenPage openPage(const RouteState &state, bool redirectLoop) const;

    QPointer<AuthStatusCubit> m_session;
    Redirect m_redirect;
    QList<OpenPage> m_stack;
    mutable int m_nextKey = 1;
};

// Builds the process's router on the registry's AuthStatusCubit. Called once after start-up,
// before the root view is shown; a second call returns the same router. Without a registered
// AuthStatusCubit the router redirects nothing.
AppRouter *createAppRouter();
