#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// What scripts/screenshot asks for: ROUTE OUT.png [--theme light|dark] [--lang en|hi]
// [--size WxH] [--user owner|manager|seller|delivery|customer|none] ("none": signed out)
// [--prefs FILE.json] (stored settings to start with: a JSON object of texts, text lists, whole
// numbers and flags by key, such as a stored cart) [--damaged-prefs FILE] (its bytes as the
// settings file, as a damaged disk leaves one: the theme and language are then the defaults)
// [--click OBJECTNAME]... (items clicked in turn
// once the page has settled)
// [--sell-elsewhere PRODUCT_ID=QUANTITY]... (a sale at another counter, booked straight into the
// stand-in once the page has settled and before the clicks)
// [--large-shop] (the stand-in's 15,000-product shop as the user's shop)
// [--state-dir DIR] (a stand-in program on the state kept in DIR, as a stand-in started with
// --state-dir DIR --demo-history left it: orders booked and moved through its routes first), or
// --scene FILE.qml OUT.png
// [--theme ...] [--lang ...] [--size ...] for a test-only scene (a Window) instead of a route.
struct ScreenshotOptions
{
    QString route;
    QString scene; // a QML file whose root is a Window; empty for a route
    QString outputPath;
    QString theme = QStringLiteral("light");
    QString language = QStringLiteral("en");
    QSize size{1280, 720};
    QString user = QStringLiteral("owner");
    QString prefsFile;
    QString damagedPrefsFile;
    QStringList clicks;
    QList<std::pair<QString, double>> soldElsewhere; // product id, quantity
    bool largeShop = false;
    QString stateDir; // empty: the demo data in this process

    // The options, or nothing with `error` set to what is wrong.
    static std::optional<ScreenshotOptions> parse(const QStringList &arguments, QString *error);
};
