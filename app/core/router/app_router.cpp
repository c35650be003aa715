/*
 * Keeps a stack of open pages and tells QML about its changes through signals. Every go or push
 * becomes a RouteState that navigate passes through resolve, where the redirect may replace it,
 * and openPage then turns the result into a page entry. The bottom page carries the location the
 * session is judged by: refresh checks it again on each session state and rebuilds the stack only
 * when the answer differs. Signals go out after the stack has changed, so listeners read the new
 * one.
 */
#include "core/router/app_router.h"

#include "core/crash_reporting/crash_screen_tracker.h"
#include "core/crash_reporting/log_redactor.h"
#include "core/di/service_registry.h"
#include "core/router/app_route.h"
#include "core/router/route_redirect.h"
#include "core/session/auth_status_cubit.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcAppRouter, "app.router")

namespace {
// Returned by reference so that createAppRouter can fill the slot and the destructor can empty it.
AppRouter *&processRouter()
{
    static AppRouter *router = nullptr;
    return router;
}

const QString kRouterErrorPageUrl = QStringLiteral("qrc:/app/core/router/RouterErrorPage.qml");
const QString kRouterNotAvailableUrl = QStringLiteral("qrc:/app/core/widgets/NotAvailablePage.qml");

// Values from QML arrive as QJSValue; routes read plain variants (maps, lists, objects).
QVariant plainRouterValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QVariantMap plainRouterMap(const QVariantMap &map)
{
    QVariantMap plain;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        plain.insert(it.key(), plainRouterValue(it.value()));
    return plain;
}
} // namespace

AppRouter::AppRouter(AuthStatusCubit *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    if (session) {
        m_redirect = [this](const QString &matchedLocation) -> std::optional<QString> {
            if (!m_session)
                return std::nullopt;
            return sessionRedirect(m_session->state(), matchedLocation);
        };
        // Every state of the session, also one equal to the last, judges the location again.
        connect(session, &CubitBase::stateChanged, this, &AppRouter::refresh);
    }
    // Comes last so that the redirect is already in place and judges the start location too.
    navigate(RouteState::fromLocation(QStringLiteral("/splash")), Operation::replace);
}

AppRouter::~AppRouter()
{
    // A router built apart from the shared one leaves the slot alone when it is destroyed.
    if (processRouter() == this)
        processRouter() = nullptr;
}

AppRouter *AppRouter::instance()
{
    return processRouter();
}

AppRouter *AppRouter::create(QQmlEngine *, QJSEngine *)
{
    AppRouter *router = createAppRouter();
    // Without this the QML engine would own the object and delete it with itself, while the slot
    // still hands it out to C++ callers.
    QQmlEngine::setObjectOwnership(router, QQmlEngine::CppOwnership);
    return router;
}

void AppRouter::go(const QString &location, const QVariant &extra)
{
    navigate(RouteState::fromLocation(location, plainRouterValue(extra)), Operation::replace);
}

void AppRouter::push(const QString &location, const QVariant &extra)
{
    navigate(RouteState::fromLocation(location, plainRouterValue(extra)), Operation::push);
}

void AppRouter::pop()
{
    // The bottom page stays, so the stack is not emptied here and location() does not change; that
    // is why no locationChanged follows.
    if (m_stack.size() < 2)
        return;
    m_stack.removeLast();
    emit stackChanged();
    emit navigated(QStringLiteral("pop"), m_stack.constLast().view);
}

void AppRouter::goNamed(const QString &name, const QVariantMap &query, const QVariant &extra)
{
    const QString location = locationFor(name, plainRouterMap(query));
    // An unknown name is tried as a path: "foo" becomes "/foo", and openPage shows the error page
    // when no route has it.
    go(location.isEmpty() ? QStringLiteral("/") + name : location, extra);
}

void AppRouter::pushNamed(const QString &name, const QVariantMap &query, const QVariant &extra)
{
    const QString location = locationFor(name, plainRouterMap(query));
    push(location.isEmpty() ? QStringLiteral("/") + name : location, extra);
}

QString AppRouter::locationFor(const QString &name, const QVariantMap &query) const
{
    const AppRoute *route = AppRoute::forName(name);
    if (!route)
        return {};
    return RouteState::buildLocation(route->path, plainRouterMap(query));
}

QString AppRouter::loggableLocation(const QString &location) const
{
    return LogRedactor::redact(location);
}

QVariantList AppRouter::pages() const
{
    QVariantList pages;
    for (const OpenPage &page : m_stack)
        pages.append(page.view);
    return pages;
}

QString AppRouter::location() const
{
    // The bottom page's location: with "/b" pushed over "/a" this is "/a", while currentLocation()
    // gives "/b".
    return m_stack.isEmpty() ? QString() : m_stack.constFirst().state.location;
}

QString AppRouter::currentLocation() const
{
    return m_stack.isEmpty() ? QString() : m_stack.constLast().state.location;
}

QString AppRouter::currentName() const
{
    return m_stack.isEmpty() ? QString() : m_stack.constLast().state.name;
}

bool AppRouter::canPop() const
{
    return m_stack.size() > 1;
}

int AppRouter::depth() const
{
    return int(m_stack.size());
}

RouteState AppRouter::currentState() const
{
    return m_stack.isEmpty() ? RouteState() : m_stack.constLast().state;
}

void AppRouter::setRedirectForTesting(Redirect redirect)
{
    m_redirect = std::move(redirect);
}

void AppRouter::resetForTesting()
{
    delete processRouter();
    // The destructor has already cleared the slot when a router was there.
    processRouter() = nullptr;
}

bool AppRouter::resolve(RouteState &state) const
{
    // Follows redirects until one leaves the location alone, changing the caller's state on the
    // way. Exactly redirectLimit redirects are allowed; one more target ends the loop with false,
    // and state then holds the last location reached.
    for (int redirects = 0;; ++redirects) {
        // The crash report names the location asked for, even one sent elsewhere below.
        CrashScreenTracker::ensureInitial();
        CrashScreenTracker::update(state.path);
        const std::optional<QString> target = m_redirect ? m_redirect(state.path) : std::nullopt;
        if (!target)
            return true;
        if (redirects == redirectLimit) {
            qCWarning(lcAppRouter) << "[AppRouter] more than" << redirectLimit
                                   << "redirects in a row at" << state.path;
            return false;
        }
        // Built from the target alone, so the extra value given by the caller does not travel to
        // the page redirected to.
        state = RouteState::fromLocation(*target);
    }
}

AppRouter::OpenPage AppRouter::openPage(const RouteState &resolved, bool redirectLoop) const
{
    OpenPage page;
    // Each page built gets a new number, so the same location pushed twice makes two distinct
    // pages.
    page.key = m_nextKey++;
    page.state = resolved;
    // A redirect loop skips the lookup and so lands on the error page even when the path has a
    // route. A known route whose page file is absent gets the "not available" page but keeps its
    // own name and transition.
    const AppRoute *route = redirectLoop ? nullptr : AppRoute::forPath(resolved.path);
    page.state.name = route ? route->name : QString();

    QString url;
    QVariantMap properties;
    PageTransition transition = PageTransition::fade(300);
    if (!route) {
        url = kRouterErrorPageUrl;
        properties = {{QStringLiteral("location"), resolved.location},
                      {QStringLiteral("redirectLoop"), redirectLoop}};
    } else if (route->pageAvailable()) {
        url = route->pageUrl();
        if (route->properties)
            properties = route->properties(resolved);
        transition = route->transition;
    } else {
        url = kRouterNotAvailableUrl;
        properties = {{QStringLiteral("location"), resolved.location}};
        transition = route->transition;
    }
    page.view = {
        {QStringLiteral("key"), page.key},
        {QStringLiteral("location"), resolved.location},
        {QStringLiteral("name"), page.state.name},
        {QStringLiteral("url"), url},
        {QStringLiteral("properties"), properties},
        {QStringLiteral("transition"), transition.kindName()},
        {QStringLiteral("duration"), transition.durationMs},
    };
    return page;
}

// A push adds a page only when the location was not redirected and a page is open; a redirected
// push replaces the whole stack, so the page that led there is gone.
void AppRouter::navigate(RouteState state, Operation operation)
{
    const QString asked = state.location;
    const bool resolved = resolve(state);
    const bool stays = resolved && state.location == asked;
    const QString before = location();
    if (operation == Operation::push && stays && !m_stack.isEmpty()) {
        m_stack.append(openPage(state, false));
        emit stackChanged();
        emit navigated(QStringLiteral("push"), m_stack.constLast().view);
        return;
    }
    // Going to the route already at the bottom keeps its page (and the page's state): pushed
    // pages close and the page takes the new location's properties.
    const bool samePage = resolved && !m_stack.isEmpty() &&
                          m_stack.constFirst().state.path == state.path &&
                          AppRoute::forPath(state.path) != nullptr;
    // With "/a" and "/b" open, going to "/a?x=1" leaves one page with the old key and new
    // properties, reported as "update". The key is held in the entry and in its view, so both are
    // set back.
    OpenPage page = openPage(state, !resolved);
    if (samePage) {
        page.key = m_stack.constFirst().key;
        page.view.insert(QStringLiteral("key"), page.key);
    }
    m_stack = {page};
    emit stackChanged();
    // Compared with the value read before the stack was replaced; a push returns earlier because
    // it leaves the bottom page as it was.
    if (location() != before)
        emit locationChanged();
    emit navigated(samePage ? QStringLiteral("update") : QStringLiteral("replace"),
                   m_stack.constLast().view);
}

void AppRouter::refresh()
{
    if (m_stack.isEmpty())
        return;
    // Pushed pages leave the judged location at the page beneath.
    RouteState state = m_stack.constFirst().state;
    const QString judged = state.location;
    const bool resolved = resolve(state);
    // An unchanged verdict keeps the pushed pages as they are; any other outcome closes them all
    // along with the bottom page.
    if (resolved && state.location == judged)
        return;
    m_stack = {openPage(state, !resolved)};
    emit stackChanged();
    if (location() != judged)
        emit locationChanged();
    emit navigated(QStringLiteral("replace"), m_stack.constLast().view);
}

AppRouter *createAppRouter()
{
    // The session is looked up only when the router is first made; one registered later is not
    // picked up by later calls.
    if (!processRouter()) {
        AuthStatusCubit *session =
            ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>().get();
        if (!session)
            qCWarning(lcAppRouter) << "[AppRouter] no session state holder: nothing is redirected";
        processRouter() = new AppRouter(session);
    }
    return processRouter();
}
