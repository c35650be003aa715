#pragma once

#include <QByteArray>
#include <QSet>
#include <QTranslator>

// Serves qsTr("key") from the text table in the application's language (AppLanguage). It is
// installed on the application when the module loads, so every QML view can use qsTr with a
// text key. In the module's own views (and in QML without a file) a non-empty key that the
// table lacks gives the generic error text, as tr does; texts of other contexts (Qt's own
// strings) that are no key pass through untranslated.
class TextTableTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit TextTableTranslator(QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    static bool isViewContext(const char *context);
};
