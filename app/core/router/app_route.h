#pragma once

#include "core/router/page_transitions.h"
#include "core/router/route_state.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// One entry of the route table.
struct AppRoute
{
    QString path; // "/otp"
    QString name; // "otp"
    QString page; // the page's QML file inside the module ("features/auth/presentation/pages/...")
    PageTransition transition;
    // The page's initial properties from the location's query and extra value; none when unset.
    std::function<QVariantMap(const RouteState &)> properties;

    // The route of a matched location (exact path), or null.
    static const AppRoute *forPath(const QString &path);
    // The route of a name, or null.
    static const AppRoute *forName(const QString &name);
    // True when the page's file is part of the module.
    bool pageAvailable() const;
    // The page's URL ("qrc:/app/...").
    QString pageUrl() const;
};

// A page file inside the module ("features/.../Page.qml"): whether the program has it, and its URL.
bool modulePageExists(const QString &page);
QString modulePageUrl(const QString &page);

// The route table, in its fixed order.
const QList<AppRoute> &appRoutes();
