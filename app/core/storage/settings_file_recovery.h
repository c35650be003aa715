#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the root view tells once when start-up found the settings file unreadable, or a folder in
// its place: that the app started without what the file held, and where the file now lies (moved
// aside, or left in place with nothing saved over it). Read from the opened settings store when
// the view is made.
class SettingsFileRecovery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // A text key with the placeholder {path}.
    Q_PROPERTY(QString messageKey READ messageKey CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)

public:
    explicit SettingsFileRecovery(QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    QString messageKey() const { return m_messageKey; }
    QString path() const { return m_path; }

    // The user has read it.
    Q_INVOKABLE void dismiss();

signals:
    void shownChanged();

private:
    bool m_shown = false;
    QString m_messageKey;
    QString m_path;
};
