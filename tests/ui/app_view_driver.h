#pragma once

#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QQuickItem>
#include <QString>

// Drives the whole client in a KitScene like a user: signs the demo owner in, finds shown items
// by objectName, clicks, types, scrolls and waits for pages and toasts.
class AppViewDriver
{
public:
    AppViewDriver(KitScene &scene, AuthUiEnvironment &env);

    // Signs the demo owner in and waits for the dashboard.
    void signInOwner() const;
    // The last shown item of that name (the page on top), or null.
    QQuickItem *shown(const QString &objectName) const;
    bool waitShown(const QString &objectName) const;
    QString text(const QString &objectName) const;
    // Waits for the item, dismisses a toast that would take the click, clicks its centre.
    void click(const QString &objectName) const;
    // Replaces a field's text by typing.
    void typeInto(const QString &objectName, const QString &value) const;
    // Scrolls the flickable so that the item shows near its top.
    void scrollTo(const QString &flickable, const QString &objectName) const;
    // The router's view shows the page on top and no transition runs.
    bool waitUntilSettled() const;
    static void dismissToast();
    static bool waitForToast(const QString &message);

private:
    KitScene &m_scene;
    AuthUiEnvironment &m_env;
};
