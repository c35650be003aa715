/*
 * Supplies the header texts by computing them on every read from the session state and the
 * dashboard figures, with no cached copy. Session, figures and language changes are all funnelled
 * into the one signal changed(), upon which bindings read every text again. The public constructor
 * without cubits looks them up in the registry and hands over to the other one, where either may
 * be null.
 */
#include "features/dashboard/presentation/navigation/dashboard_header_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/session/auth_status_cubit.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"

DashboardHeaderModel::DashboardHeaderModel(QObject *parent)
    : DashboardHeaderModel(ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(),
                           ServiceRegistry::instance().getIfRegistered<DashboardDataCubit>(),
                           parent)
{
}

DashboardHeaderModel::DashboardHeaderModel(std::shared_ptr<AuthStatusCubit> session,
                                           std::shared_ptr<DashboardDataCubit> figures,
                                           QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_figures(std::move(figures))
{
    // Both cubits are optional, so each is checked before connecting; the getters make the same
    // check on every read.
    if (m_session)
        connect(m_session.get(), &CubitBase::stateChanged, this, &DashboardHeaderModel::changed);
    if (m_figures)
        connect(m_figures.get(), &CubitBase::stateChanged, this, &DashboardHeaderModel::changed);
    // The fallback texts for role and shop come from the text table, so a language change must
    // refresh them even when session and figures stay the same.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &DashboardHeaderModel::changed);
}

DashboardHeaderModel::~DashboardHeaderModel() = default;

DashboardHeaderTexts DashboardHeaderModel::texts() const
{
    // Without a cubit the initial session state goes through the same conversion, so the getters
    // need no null case of their own.
    return m_session ? DashboardHeaderTexts::fromSession(m_session->state())
                     : DashboardHeaderTexts::fromSession(AuthStatusState::initial());
}

QString DashboardHeaderModel::displayName() const
{
    return texts().displayName;
}

QString DashboardHeaderModel::initials() const
{
    return texts().initials;
}

QString DashboardHeaderModel::roleText() const
{
    // The fallback is looked up at each call and therefore follows the current language.
    return texts().roleName.value_or(AppLocalizations::tr(QStringLiteral("dash_store_manager")));
}

QString DashboardHeaderModel::shopName() const
{
    return texts().shopName.value_or(AppLocalizations::tr(QStringLiteral("dash_main_store")));
}

QString DashboardHeaderModel::salesTodayText() const
{
    // Without figures the amount is 0 but still passes through the formatter, so the text keeps
    // its usual form.
    return NavigationTexts::compactAmount(m_figures ? m_figures->todaySalesAmount() : 0);
}

QString DashboardHeaderModel::orderCountText() const
{
    return NavigationTexts::compactCount(m_figures ? m_figures->orderTotal() : 0);
}
