#pragma once

#include "platform/state/list_model.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One row of the country sheet. `iso` ("IN") marks the country where no colour emoji font is
// installed to draw `flag`; `supported`: the row can be picked.
struct CountryOptionRow
{
    QString code;
    QString flag;
    QString name;
    QString iso;
    bool supported = false;

    QString key() const { return code; }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("code"), QByteArrayLiteral("flag"), QByteArrayLiteral("name"),
                QByteArrayLiteral("iso"), QByteArrayLiteral("supported")};
    }
    QVariant roleValue(int role) const;

    bool operator==(const CountryOptionRow &) const = default;
};

// Input rules of the sign-in kit, for the controls (`import app`, then `AuthKit.digitsOnly(...)`)
// and for the state holders that check a phone identifier.
//
// The country table offers India, the United States and the United Kingdom, but the service
// receives national digits only and reads them as an Indian number. So only "+91" is offered
// for picking; the other rows are shown disabled, and a phone identifier with another code is
// refused before anything is sent.
class AuthKit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The country table in its order.
    Q_PROPERTY(KeyedListModel *countryOptions READ countryOptions CONSTANT) // CountryOptionRow
    // True when a colour emoji font is installed (flags are drawn as emoji).
    Q_PROPERTY(bool hasEmojiFont READ hasEmojiFont CONSTANT)

public:
    explicit AuthKit(QObject *parent = nullptr);

    KeyedListModel *countryOptions() const { return m_countryOptions; }
    bool hasEmojiFont() const;
    // The option shown for a code: the first with that code, India's when none has it.
    Q_INVOKABLE QVariantMap selectedCountry(const QString &code) const;
    // True when the code is in the table (a row then shows as selected).
    Q_INVOKABLE bool isKnownCountry(const QString &code) const;
    // The ASCII digits of text, at most maxLength of them.
    Q_INVOKABLE QString digitsOnly(const QString &text, int maxLength) const;
    // A typed or pasted Indian number as national digits: separators go, and so does a leading
    // "+91", "91" (before ten more digits) or "0" (before ten more digits). Nothing is cut: a
    // number that is then not ten digits long is refused when the form is sent.
    Q_INVOKABLE QString nationalPhoneDigits(const QString &text) const;
    // Six box texts from a pasted or typed text: its digits in order, then empty texts.
    Q_INVOKABLE QStringList spreadOtpDigits(const QString &text) const;
    // "<code> <trimmed phone>", what the forms hand to their state holders.
    Q_INVOKABLE QString phoneIdentifier(const QString &code, const QString &phone) const;
    static QString phoneIdentifierOf(const QString &code, const QString &phone);

    // True when the module holds the QML file at that path ("features/.../Form.qml"), so a
    // screen can load a view that another part of the app may not have built yet.
    Q_INVOKABLE bool hasModuleFile(const QString &relativePath) const;
    // The qrc URL of such a file.
    Q_INVOKABLE QUrl moduleFileUrl(const QString &relativePath) const;

    static bool isSupportedDialCode(const QString &code);
    // For an identifier "+<code> <digits>" with a code the service cannot serve: the text to
    // show. None for e-mail addresses, bare digits and "+91".
    static std::optional<QString> unsupportedCountryMessage(const QString &identifier);
    // As unsupportedCountryMessage, and for "+91" the text to show when the national number is
    // not ten digits long.
    static std::optional<QString> phoneIdentifierMessage(const QString &identifier);

private:
    ListModel<CountryOptionRow> *m_countryOptions;
};
