#pragma once

#include <QQmlApplicationEngine>
#include <QStringList>
#include <memory>

// A QML engine for view tests: imports the module from the `data` folder beside the test program
// and collects every warning the engine or QML code writes, so a test can fail on any of them.
class QmlTestEngine
{
public:
    QmlTestEngine();
    ~QmlTestEngine();

    QQmlApplicationEngine &engine() { return m_engine; }

    // Loads QML source text (with `import app` as needed) and returns its root object, or null.
    QObject *load(const QByteArray &source);

    // Warnings, errors and console messages seen since the engine was made.
    QStringList warnings() const;

private:
    QQmlApplicationEngine m_engine;
    std::unique_ptr<QObject> m_textHelpers;
};
