#pragma once

#include "features/help_support/presentation/cubits/help_load_cubit.h"
#include "features/help_support/presentation/cubits/help_support_state.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HelpSupportRepository;

// The help page: loads the support contact, the questions and the app info, and keeps which
// questions are open (any number at once, through reloads too).
class HelpSupportCubit : public StateHolderBase(HelpLoadCubit<HelpSupportState>)
{
    Q_OBJECT
    QML_ELEMENT
    // "initial", "loading", "loaded" or "error".
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    Q_PROPERTY(bool hasContact READ hasContact NOTIFY stateChanged)
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString websiteLabel READ websiteLabel NOTIFY stateChanged)
    // Maps {id, questionKey, answerKey, position (from 1), expanded, last}, in list order.
    Q_PROPERTY(QVariantList faqItems READ faqItemsModel NOTIFY stateChanged)
    Q_PROPERTY(bool hasAppInfo READ hasAppInfo NOTIFY stateChanged)
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY stateChanged)
    Q_PROPERTY(QString appBuild READ appBuild NOTIFY stateChanged)

public:
    // Takes the repository from the registry.
    explicit HelpSupportCubit(QObject *parent = nullptr);
    explicit HelpSupportCubit(std::shared_ptr<HelpSupportRepository> repository,
                              QObject *parent = nullptr);
    ~HelpSupportCubit() override;

    // Ignored while a load runs.
    QCoro::Task<void> load();
    Q_INVOKABLE void startLoad();
    // Opens a closed question, closes an open one.
    Q_INVOKABLE void toggleFaq(const QString &id);

    // Each answers whether a link was opened.
    Q_INVOKABLE bool openWhatsApp(const QString &message) const;
    Q_INVOKABLE bool openEmail(const QString &subject) const;
    Q_INVOKABLE bool openWebsite() const;

    bool hasContact() const { return state().contact.has_value(); }
    QString phoneDisplay() const;
    QString email() const;
    QString websiteLabel() const;
    QVariantList faqItemsModel() const;
    bool hasAppInfo() const { return state().appInfo.has_value(); }
    QString appVersion() const;
    QString appBuild() const;

private:
    std::shared_ptr<HelpSupportRepository> m_repository;
};
