#pragma once

#include <QObject>

// Tells the views' models that the texts they build from the text table read differently now:
// the language shown changed. The application's language announces it; every list model then
// has its rows read again and every state holder notifies its shown texts again, so a screen
// left open shows its rows, headers and badges in the new language.
class ShownTexts : public QObject
{
    Q_OBJECT

public:
    static ShownTexts &instance();

    void announceLanguageChange();

signals:
    void languageChanged();

private:
    ShownTexts() = default;
};
