#pragma once

#include "core/localization/app_localizations.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

// The texts of the text table in one language, to find them on screen after a switch to the
// other: each text the other language writes differently, as a pattern in which a placeholder
// stands for any text. A text must hold a word of three letters outside its placeholders to
// count: "{count}x" would take any text ending in an x for the table's.
class TableTextsShown
{
public:
    explicit TableTextsShown(const QString &code)
    {
        static const QRegularExpression placeholder(QStringLiteral("\\\\\\{\\w+\\\\\\}"));
        static const QRegularExpression written(QStringLiteral("\\{\\w+\\}"));
        static const QRegularExpression word(QStringLiteral("\\p{L}{3}"));
        const QString other = code == u"hi" ? QStringLiteral("en") : QStringLiteral("hi");
        for (const QString &key : AppLocalizations::keys(code)) {
            const QString text = AppLocalizations::get(key, code);
            if (text == AppLocalizations::get(key, other))
                continue;
            QString outside = text;
            outside.remove(written);
            if (!outside.contains(word))
                continue;
            QString pattern = QRegularExpression::escape(text);
            pattern.replace(placeholder, QStringLiteral(".+"));
            m_patterns.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                 QRegularExpression::DotMatchesEverythingOption));
        }
    }

    // The visible texts of the window that read as one of the table's (whole, or one of the
    // parts a row joins with " • " or " · "), each as "objectName of the nearest named item:
    // text". Items whose nearest name starts with one of `sentAsIs` show the service's words as
    // sent, and are left out.
    QStringList in(QQuickWindow *window, const QStringList &sentAsIs = {}) const
    {
        static const QRegularExpression joints(QStringLiteral(" • | · |\\n"));
        QList<QQuickItem *> texts;
        collect(window->contentItem(), texts);
        QStringList found;
        for (const QQuickItem *text : std::as_const(texts)) {
            const QString shown = text->property("text").toString();
            QStringList parts = shown.split(joints, Qt::SkipEmptyParts);
            parts.prepend(shown);
            if (std::none_of(parts.cbegin(), parts.cend(),
                             [&](const QString &part) { return isTable(part.trimmed()); }))
                continue;
            const QQuickItem *named = text;
            while (named && named->objectName().isEmpty())
                named = named->parentItem();
            const QString name = named ? named->objectName() : QStringLiteral("?");
            if (std::any_of(sentAsIs.cbegin(), sentAsIs.cend(),
                            [&](const QString &prefix) { return name.startsWith(prefix); }))
                continue;
            found.append(name + QStringLiteral(": ") + shown);
        }
        return found;
    }

private:
    bool isTable(const QString &text) const
    {
        return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                           [&](const QRegularExpression &p) { return p.match(text).hasMatch(); });
    }

    static void collect(QQuickItem *item, QList<QQuickItem *> &texts)
    {
        if (!item->isVisible() || item->opacity() == 0)
            return;
        if (item->inherits("QQuickText"))
            texts.append(item);
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            collect(child, texts);
    }

    QList<QRegularExpression> m_patterns;
};
