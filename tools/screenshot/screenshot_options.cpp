/*
 * Reads the command line in one pass from left to right, setting options as they come and
 * collecting the other words as positional arguments. These are counted only after the pass,
 * because `--scene` may stand anywhere and changes how many are wanted. The first problem ends the
 * parse with a message in `error` and no options.
 */
#include "screenshot_options.h"

#include <QRegularExpression>

std::optional<ScreenshotOptions> ScreenshotOptions::parse(const QStringList &arguments,
                                                          QString *error)
{
    ScreenshotOptions options;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QStringLiteral("--"))) {
            positional << argument;
            continue;
        }
        // Takes no value, so it is tested before the check for a following word; otherwise it
        // would fail in last place and swallow the next argument elsewhere.
        if (argument == u"--large-shop") {
            options.largeShop = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(argument);
            return std::nullopt;
        }
        // Moving `i` on keeps the value from being read again as a positional argument. The value
        // may itself start with `--`.
        const QString value = arguments.at(++i);
        // Name and value are tested together, so `--theme blue` falls through to the unknown
        // option message.
        if (argument == u"--theme" && (value == u"light" || value == u"dark")) {
            options.theme = value;
        } else if (argument == u"--lang" && (value == u"en" || value == u"hi")) {
            options.language = value;
        } else if (argument == u"--user" &&
                   QStringList{QStringLiteral("owner"), QStringLiteral("manager"),
                               QStringLiteral("seller"), QStringLiteral("delivery"),
                               QStringLiteral("customer"), QStringLiteral("none")}
                       .contains(value)) {
            options.user = value;
        } else if (argument == u"--click") {
            options.clicks << value;
        } else if (argument == u"--sell-elsewhere" && value.count(u'=') == 1 &&
                   value.section(u'=', 1).toDouble() > 0) {
            // `42=1.5` gives product 42 and quantity 1.5. `42=x` is refused because its quantity
            // converts to 0. Repeats add up in order, as with `--click`.
            options.soldElsewhere.append(
                {value.section(u'=', 0, 0), value.section(u'=', 1).toDouble()});
        } else if (argument == u"--state-dir") {
            options.stateDir = value;
        } else if (argument == u"--prefs") {
            options.prefsFile = value;
        } else if (argument == u"--damaged-prefs") {
            options.damagedPrefsFile = value;
        } else if (argument == u"--scene") {
            options.scene = value;
        } else if (argument == u"--size") {
            const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(value);
            if (!match.hasMatch()) {
                *error = QStringLiteral("--size takes WIDTHxHEIGHT, e.g. 1280x720");
                return std::nullopt;
            }
            options.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        } else {
            *error = QStringLiteral("Unknown option or value: %1 %2").arg(argument, value);
            return std::nullopt;
        }
    }
    if (positional.size() != (options.scene.isEmpty() ? 2 : 1)) {
        *error = QStringLiteral(
            "Usage: ROUTE OUT.png [--theme light|dark] [--lang en|hi] "
            "[--size WxH] [--user owner|manager|seller|delivery|customer|none] "
            "[--prefs FILE.json | --damaged-prefs FILE] [--sell-elsewhere ID=QTY]... [--click OBJECTNAME]... "
            "[--large-shop | --state-dir DIR]\n"
            "   or: --scene FILE.qml OUT.png [--theme ...] [--lang ...] "
            "[--size WxH]");
        return std::nullopt;
    }
    // Taking the route off the list leaves the output path at index 0 in both forms.
    if (options.scene.isEmpty())
        options.route = positional.takeFirst();
    options.outputPath = positional.at(0);
    return options;
}
