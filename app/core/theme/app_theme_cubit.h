#pragma once

#include "core/theme/app_theme_mode.h"
#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The user's theme mode, kept in the settings under "app_theme_mode". The root view makes one
// for the process; the stored mode is read while it is made, so the first frame has it.
class AppThemeCubit : public StateHolderBase(Cubit<AppThemeMode>)
{
    Q_OBJECT
    QML_ELEMENT
    // "system", "light" or "dark".
    Q_PROPERTY(QString mode READ modeName NOTIFY stateChanged)

public:
    explicit AppThemeCubit(QObject *parent = nullptr);

    // Stores the mode's text (the write is started, not awaited) and emits the mode.
    void setTheme(AppThemeMode mode);
    // Dark becomes light; light and system become dark.
    Q_INVOKABLE void toggleTheme();
    // setTheme by the mode's text; an unknown text is system.
    Q_INVOKABLE void setThemeMode(const QString &modeName);

    QString modeName() const { return themeModeName(state()); }

    static QString storageKey();

private:
    void loadTheme();
};
