#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class LanguageCubit;
class QQmlEngine;

// The language the application shows: that of the LanguageCubit it follows, "en" while it
// follows none. On a change it sets the default locale (en-IN or hi-IN), refreshes the texts of
// every view (qsTr bindings of the known QML engines), has the texts C++ builds for the views
// built again (ShownTexts) and emits codeChanged.
class AppLanguage : public QObject
{
    Q_OBJECT

public:
    static AppLanguage &instance();
    // "en" or "hi"; safe to call from any thread.
    static QString currentCode();

    // Follows this state holder from now on (a null one: English). When the holder is
    // destroyed the application falls back to English.
    void follow(LanguageCubit *cubit);
    LanguageCubit *cubit() const;

    // An engine whose views are refreshed on a change. Engines that own a top-level window are
    // found without being added.
    void addEngine(QQmlEngine *engine);

signals:
    void codeChanged();

private:
    AppLanguage();
    void apply(const QString &code);
    void retranslateViews();

    QPointer<LanguageCubit> m_cubit;
    QList<QMetaObject::Connection> m_cubitConnections;
    QList<QPointer<QQmlEngine>> m_engines;
};
