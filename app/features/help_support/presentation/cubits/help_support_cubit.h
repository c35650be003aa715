#pragma once

#include "features/help_support/presentation/cubits/help_list_rows.h"
#include "features/help_support/presentation/cubits/help_load_cubit.h"
#include "features/help_support/presentation/cubits/help_support_state.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HelpSupportRepository;

// The help page: loads the support contact, the questions and the app info, and keeps which
// questions are open (any number at once, through reloads too).
class HelpSupportCubit : public StateHolderBase(HelpLoadCubit<HelpSupportState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasContact READ hasContact NOTIFY stateChanged)
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString websiteLabel READ websiteLabel NOTIFY stateChanged)
    // FaqRow rows, in list order.
    Q_PROPERTY(KeyedListModel *faqItems READ faqItems CONSTANT)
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
    ListModel<FaqRow> *faqItems() const { return m_faqItems; }
    bool hasAppInfo() const { return state().appInfo.has_value(); }
    QString appVersion() const;
    QString appBuild() const;

private:
    void showRows(const HelpSupportState &state);

    std::shared_ptr<HelpSupportRepository> m_repository;
    ListModel<FaqRow> *m_faqItems = nullptr;
};
