/*
 * Loads the user guides and mirrors the state into a row model. load() hands a fetch to runLoad,
 * and toggleGuide emits a changed copy of the state. showRows, registered with listen, then
 * rebuilds the rows from the state it is delivered.
 */
#include "features/help_support/presentation/cubits/user_guide_cubit.h"

#include "core/di/service_registry.h"
#include "features/help_support/domain/repositories/help_support_repository.h"
#include "platform/async/detach.h"

UserGuideCubit::UserGuideCubit(QObject *parent)
    : UserGuideCubit(sl<HelpSupportRepository>(), parent)
{
}

UserGuideCubit::UserGuideCubit(std::shared_ptr<HelpSupportRepository> repository, QObject *parent)
    : HelpLoadCubit(UserGuideState(), parent)
    , m_repository(std::move(repository))
    , m_guides(new ListModel<GuideRow>(this))
{
    listen(this, [this](const UserGuideState &delivered) { showRows(delivered); });
}

UserGuideCubit::~UserGuideCubit() = default;

QCoro::Task<void> UserGuideCubit::load()
{
    using Answer = Either<Failure, UserGuideState::Changes>;
    const auto fetch = [repository = m_repository]() -> QCoro::Task<Answer> {
        const auto answer = co_await repository->getUserGuides();
        if (answer.isLeft())
            co_return Answer::left(answer.leftValue());
        // Only the guides are set; the changes say nothing about the open guide or the status.
        UserGuideState::Changes loaded;
        loaded.guides = answer.rightValue();
        co_return Answer::right(loaded);
    };
    return runLoad(fetch);
}

void UserGuideCubit::startLoad()
{
    detach(load());
}

void UserGuideCubit::toggleGuide(const QString &id)
{
    // An empty optional equals no id, so with nothing open the else branch runs. The new id
    // overwrites the old one, which keeps at most one guide open.
    if (state().expandedGuideId == id)
        emitState(state().copyWith({.clearExpanded = true}));
    else
        emitState(state().copyWith({.expandedGuideId = id}));
}

void UserGuideCubit::showRows(const UserGuideState &delivered)
{
    QList<GuideRow> rows;
    rows.reserve(delivered.guides.size());
    // With no guide open the comparison is false for each row.
    for (const UserGuide &guide : delivered.guides)
        rows.append({.guide = guide, .expanded = delivered.expandedGuideId == guide.id});
    m_guides->setRows(std::move(rows));
}
