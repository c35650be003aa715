#pragma once

#include <QString>
#include <QVariantMap>

// What each of the dashboard's tabs (DashboardTabs) shows: the page file in the module, the text
// key of its title and the properties it is built with inside the dashboard.
namespace DashboardTabPages {
// The tab's page file inside the module ("features/.../Page.qml"); empty outside 0..14.
QString pageFile(int index);
// The text-table key naming the tab; empty outside 0..14.
QString titleKey(int index);
// The properties a tab page gets inside the dashboard: pages that also have a route of their own
// are built without their stand-alone flag (and without the help page's back button).
QVariantMap pageProperties(int index);
// "qrc:/app/<page file>" when the file is part of the module, else empty.
QString availablePageUrl(int index);
} // namespace DashboardTabPages
