#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProfileRepository;

// The load of a legal page: nothing asked yet, loading, shown, or failed with the text to show.
struct LegalPageState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only: "Failed to load <title>"
    bool operator==(const LegalPageState &) const = default;
};

// Opens a legal page of the service: a web address opens in the desktop's browser, HTML shows
// in the page's dialog (htmlReady); the view tells a failure.
class LegalPageLoader : public StateHolderBase(Cubit<LegalPageState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    explicit LegalPageLoader(QObject *parent = nullptr);
    LegalPageLoader(std::shared_ptr<ProfileRepository> repository, QObject *parent = nullptr);
    ~LegalPageLoader() override;

    // path such as "legal/privacy-policy"; darkTheme turns the page's #333 text white. Ignored
    // while a page loads.
    Q_INVOKABLE void open(const QString &path, const QString &title, bool darkTheme);
    QCoro::Task<void> load(QString path, QString title, bool darkTheme);

    // The HTML as the dialog shows it.
    static QString themedHtml(QString html, bool darkTheme);

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

signals:
    void htmlReady(const QString &title, const QString &html);

private:
    std::shared_ptr<ProfileRepository> m_repository;
};
