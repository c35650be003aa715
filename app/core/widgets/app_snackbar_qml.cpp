/*
 * Gives QML access to the shared AppSnackbar, translating type names and option maps into enums
 * and AppSnackbarOptions. It holds no toast state of its own: current reads the shared instance,
 * whose change signal is passed on so that bindings update. Unknown type names fall back to info
 * and unusable options to their defaults, so a misspelt name in a view still shows a toast.
 */
#include "core/widgets/app_snackbar_qml.h"

#include <QQmlEngine>

AppSnackbarQml::AppSnackbarQml(QObject *parent)
    : QObject(parent)
{
    connect(&AppSnackbar::instance(), &AppSnackbar::currentChanged, this,
            &AppSnackbarQml::currentChanged);
}

AppSnackbarController *AppSnackbarQml::current() const
{
    AppSnackbarController *controller = AppSnackbar::instance().current();
    // The controller deletes itself after cleanup, so the QML garbage collector must not claim it
    // as well.
    if (controller)
        QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

AppSnackbarOptions AppSnackbarQml::optionsFrom(const QVariantMap &map,
                                               const AppSnackbarOptions &defaults)
{
    AppSnackbarOptions options = defaults;
    // Tests for the key, not the text, so an explicitly empty title replaces a default one.
    if (map.contains(QStringLiteral("title")))
        options.title = map.value(QStringLiteral("title")).toString();
    bool isNumber = false;
    const int duration = map.value(QStringLiteral("duration")).toInt(&isNumber);
    // Missing, non-numeric, zero and negative durations keep the default; the text "5000" converts
    // and is accepted.
    if (isNumber && duration > 0)
        options.durationMs = duration;
    // A missing key gives a name that is not in the table, so it needs no test of its own.
    if (auto incoming =
            AppSnackbar::animationFromName(map.value(QStringLiteral("incoming")).toString()))
        options.incoming = *incoming;
    if (auto outgoing =
            AppSnackbar::animationFromName(map.value(QStringLiteral("outgoing")).toString()))
        options.outgoing = *outgoing;
    const QString position = map.value(QStringLiteral("position")).toString();
    if (position == u"top")
        options.position = AppSnackbarPosition::top;
    else if (position == u"bottom")
        options.position = AppSnackbarPosition::bottom;
    return options;
}

void AppSnackbarQml::show(const QString &message, const QString &type, const QVariantMap &options)
{
    // "auto" is a known name and passes through, leaving the choice of type to showToast.
    AppSnackbar::show(message, AppSnackbar::typeFromName(type).value_or(AppSnackbarType::info),
                      optionsFrom(options));
}

void AppSnackbarQml::error(const QString &message)
{
    AppSnackbar::error(message);
}

void AppSnackbarQml::success(const QString &message, const QVariantMap &options)
{
    // The bounce is a default, so an incoming name in the map still overrides it. The duration is
    // not passed on: AppSnackbar::success sets 3000 ms itself.
    const AppSnackbarOptions chosen =
        optionsFrom(options, {.incoming = AppSnackbarAnimation::bounce});
    AppSnackbar::success(message, chosen.title, chosen.incoming, chosen.outgoing, chosen.position);
}

void AppSnackbarQml::attachHost(QObject *host)
{
    AppSnackbar::instance().attachHost(host);
}

void AppSnackbarQml::detachHost(QObject *host)
{
    AppSnackbar::instance().detachHost(host);
}

QVariantMap AppSnackbarQml::paletteFor(const QString &type) const
{
    const AppSnackbarPalette palette =
        AppSnackbar::paletteFor(AppSnackbar::typeFromName(type).value_or(AppSnackbarType::info));
    return {{QStringLiteral("accent"), palette.accent},
            {QStringLiteral("deep"), palette.deep},
            {QStringLiteral("tintRole"), palette.tintRole}};
}

QString AppSnackbarQml::iconFor(const QString &message, const QString &type) const
{
    return AppSnackbar::iconFor(message,
                                AppSnackbar::typeFromName(type).value_or(AppSnackbarType::info));
}
