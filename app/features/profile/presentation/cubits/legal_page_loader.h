#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProfileRepository;

// Opens a legal page of the service: a web address opens in the desktop's browser, HTML shows
// in the page's dialog (htmlReady), a failure as the toast "Failed to load <title>".
class LegalPageLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit LegalPageLoader(QObject *parent = nullptr);
    LegalPageLoader(std::shared_ptr<ProfileRepository> repository, QObject *parent = nullptr);
    ~LegalPageLoader() override;

    // path such as "legal/privacy-policy"; darkTheme turns the page's #333 text white.
    Q_INVOKABLE void open(const QString &path, const QString &title, bool darkTheme);
    QCoro::Task<void> load(QString path, QString title, bool darkTheme);

    // The HTML as the dialog shows it.
    static QString themedHtml(QString html, bool darkTheme);

    bool loading() const { return m_loading; }

signals:
    void loadingChanged();
    void htmlReady(const QString &title, const QString &html);

private:
    void setLoading(bool loading);

    std::shared_ptr<ProfileRepository> m_repository;
    bool m_loading = false;
};
