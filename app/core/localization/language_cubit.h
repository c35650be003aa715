#pragma once

#include "platform/state/cubit.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The language the user chose: a locale that carries only its language code, "en" or "hi".
struct LanguageState
{
    QString languageCode = QStringLiteral("en");

    bool operator==(const LanguageState &) const = default;
};

// One entry of the language picker: the language code and the key of the language's name. As a
// list model row, keyed by its code; roles code, labelKey.
struct LanguageOption
{
    QString code;
    QString labelKey;

    QString key() const { return code; }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("code"), QByteArrayLiteral("labelKey")};
    }
    QVariant roleValue(int role) const { return role == 0 ? code : labelKey; }

    bool operator==(const LanguageOption &) const = default;
};

// The process-wide language state holder. It starts in English and, while it is made, reads the
// stored choice ("app_language_code"); every change is stored (the write is not awaited).
class LanguageCubit : public StateHolderBase(Cubit<LanguageState>)
{
    Q_OBJECT
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY stateChanged)

public:
    explicit LanguageCubit(QObject *parent = nullptr);

    QString languageCode() const { return state().languageCode; }

    // English becomes Hindi, anything else English.
    Q_INVOKABLE void toggleLanguage();
    // "hi" selects Hindi, every other code English; stores and emits the normalised code.
    Q_INVOKABLE void setLanguage(const QString &code);

    // The settings key of the stored choice.
    static QString storageKey();
    // The picker's entries: English, then Hindi.
    static QList<LanguageOption> languageOptions();

private:
    static QString normalizeCode(const QString &code);
    void loadLanguage();
};
