/*
 * Loads the store types from the repository into one state value and derives the picker's rows,
 * hint and error text from it. The constructor subscribes to the cubit's own state and then starts
 * the first load, so the row model follows the state without the view asking for it. A load ends
 * in Success with the list or in Failure with a message, and a thrown error takes the same Failure
 * route as a failed answer.
 */
#include "features/auth/presentation/cubits/store_types_cubit.h"

#include "core/di/service_registry.h"
#include "features/auth/domain/repositories/auth_repository.h"

StoreTypesCubit::StoreTypesCubit(QObject *parent)
    : StoreTypesCubit(sl<AuthRepository>(), parent)
{
}

StoreTypesCubit::StoreTypesCubit(std::shared_ptr<AuthRepository> repository, QObject *parent)
    : Cubit(StoreTypesState{}, parent)
    , m_repository(std::move(repository))
    , m_choices(new ListModel<ChoiceOption>(this))
{
    // Must come before the load, so that no state change passes unseen. Outside Success options()
    // is empty, so a reload clears the drop-down.
    listen(this, [this](const StoreTypesState &) { m_choices->setRows(options()); });
    detachReported(loadStoreTypes());
}

StoreTypesCubit::~StoreTypesCubit() = default;

QCoro::Task<void> StoreTypesCubit::loadStoreTypes()
{
    // One load at a time: a call during a running load returns without asking the repository
    // again.
    if (state().status == ActionStatus::Loading)
        co_return;
    // The request works on this copy of the pointer, not on the cubit's member.
    const auto repository = m_repository;
    auto action = runAction(
        StoreTypesState{.status = ActionStatus::Loading},
        [repository]() -> QCoro::Task<StoreTypesState> {
            const Either<Failure, QList<StoreTypeModel>> types =
                co_await repository->getStoreTypes();
            if (types.isLeft())
                co_return StoreTypesState{.status = ActionStatus::Failure,
                                          .message = types.leftValue().message};
            co_return StoreTypesState{.status = ActionStatus::Success, .types = types.rightValue()};
        },
        [](std::exception_ptr error) {
            return StoreTypesState{.status = ActionStatus::Failure,
                                   .message = actionErrorText(error)};
        });
    co_await std::move(action);
}

void StoreTypesCubit::retry()
{
    if (state().status == ActionStatus::Failure)
        detachReported(loadStoreTypes());
}

QString StoreTypesCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? state().message : QString();
}

QList<ChoiceOption> StoreTypesCubit::options() const
{
    QList<ChoiceOption> items;
    if (state().status != ActionStatus::Success)
        return items;
    for (const StoreTypeModel &type : state().types)
        items.append({.value = QString::number(type.id), .label = type.name});
    return items;
}

QString StoreTypesCubit::hint() const
{
    switch (state().status) {
    case ActionStatus::Initial:
    case ActionStatus::Loading:
        return QStringLiteral("Loading...");
    // Failure shows the same prompt as a loaded list; the reason is given by errorMessage().
    case ActionStatus::Success:
    case ActionStatus::Failure:
        break;
    }
    return QStringLiteral("Select store type");
}
