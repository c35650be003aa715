#include "features/help_support/presentation/cubits/user_guide_cubit.h"

#include "core/di/service_registry.h"
#include "features/help_support/domain/repositories/help_support_repository.h"
#include "features/help_support/presentation/help_support_l10n.h"
#include "platform/async/detach.h"

#include <QColor>
#include <QVariantMap>

UserGuideCubit::UserGuideCubit(QObject *parent)
    : UserGuideCubit(sl<HelpSupportRepository>(), parent)
{
}

UserGuideCubit::UserGuideCubit(std::shared_ptr<HelpSupportRepository> repository, QObject *parent)
    : HelpLoadCubit(UserGuideState(), parent)
    , m_repository(std::move(repository))
{
}

UserGuideCubit::~UserGuideCubit() = default;

QCoro::Task<void> UserGuideCubit::load()
{
    const auto fetch = [repository = m_repository]() -> QCoro::Task<UserGuideState::Changes> {
        UserGuideState::Changes loaded;
        loaded.guides = co_await repository->getUserGuides();
        co_return loaded;
    };
    return runLoad(fetch);
}

void UserGuideCubit::startLoad()
{
    detach(load());
}

void UserGuideCubit::toggleGuide(const QString &id)
{
    if (state().expandedGuideId == id)
        emitState(state().copyWith({.clearExpanded = true}));
    else
        emitState(state().copyWith({.expandedGuideId = id}));
}

QVariantList UserGuideCubit::guidesModel() const
{
    QVariantList model;
    for (const UserGuide &guide : state().guides) {
        QVariantList steps;
        for (qsizetype index = 0; index < guide.steps.size(); ++index) {
            const GuideStep &step = guide.steps.at(index);
            steps.append(QVariantMap{
                {QStringLiteral("number"), step.number},
                {QStringLiteral("textKey"), HelpSupportL10n::guideStepKey(guide.id, step.number)},
                {QStringLiteral("icon"), step.icon},
                {QStringLiteral("color"), QColor::fromRgba(step.color)},
                {QStringLiteral("last"), index == guide.steps.size() - 1},
            });
        }
        model.append(QVariantMap{
            {QStringLiteral("id"), guide.id},
            {QStringLiteral("titleKey"), HelpSupportL10n::guideTitleKey(guide.id)},
            {QStringLiteral("readMinutes"), guide.readMinutes},
            {QStringLiteral("stepCount"), guide.stepCount},
            {QStringLiteral("icon"), guide.icon},
            {QStringLiteral("accentColor"), QColor::fromRgba(guide.color)},
            {QStringLiteral("expanded"), state().expandedGuideId == guide.id},
            {QStringLiteral("steps"), steps},
        });
    }
    return model;
}
