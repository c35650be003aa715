#pragma once

#include "core/localization/language_cubit.h"
#include "platform/state/list_model.h"

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The text table for QML. Views use the I18n singleton (or qsTr("key")) rather than this
// object: I18n passes the current language in, so that its bindings follow language changes.
class TextTableQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextTable)
    QML_SINGLETON

    // The language the application shows, "en" or "hi".
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)
    // The picker's entries, English first; made when first read.
    Q_PROPERTY(KeyedListModel *languageOptions READ languageOptions CONSTANT) // LanguageOption

public:
    // One object per engine (Qt 6.4 prefers a default constructor over this, hence none).
    static TextTableQml *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QString languageCode() const;
    ListModel<LanguageOption> *languageOptions();

    Q_INVOKABLE QString tr(const QString &key, const QString &languageCode) const;
    // `values` is a JS object {name: value}; its properties are filled in their own order.
    Q_INVOKABLE QString trArgs(const QString &key, const QJSValue &values,
                               const QString &languageCode) const;
    // AppLocalizations::countText.
    Q_INVOKABLE QString countText(int count, const QString &oneKey, const QString &manyKey,
                                  const QString &languageCode) const;
    Q_INVOKABLE QString get(const QString &key, const QString &languageCode) const;
    // AppLocalizations::chartLabel.
    Q_INVOKABLE QString chartLabel(const QString &label, const QString &languageCode) const;
    Q_INVOKABLE QStringList chartLabels(const QStringList &labels,
                                        const QString &languageCode) const;
    Q_INVOKABLE bool hasKey(const QString &key) const;

    // Forwarded to the LanguageCubit the application follows; nothing happens without one.
    Q_INVOKABLE void setLanguage(const QString &code);
    Q_INVOKABLE void toggleLanguage();

signals:
    void languageCodeChanged();

private:
    TextTableQml();

    ListModel<LanguageOption> *m_languageOptions = nullptr;
};
