/*
 * Fetches the store types for the registration form and presents them as options for a select
 * field. The load starts in the constructor, and the resulting status decides what the options,
 * the hint and the error text return. After a failure, retry runs the same load again.
 */
#include "features/auth/presentation/cubit/store_types_cubit.h"

#include "core/di/service_registry.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <QVariantMap>

StoreTypesCubit::StoreTypesCubit(QObject *parent)
    : StoreTypesCubit(sl<AuthRepository>(), parent)
{
}

// Starting the load here means a new cubit needs no separate call from its owner.
StoreTypesCubit::StoreTypesCubit(std::shared_ptr<AuthRepository> repository, QObject *parent)
    : Cubit(StoreTypesState{}, parent)
    , m_repository(std::move(repository))
{
    detachReported(loadStoreTypes());
}

StoreTypesCubit::~StoreTypesCubit() = default;

QCoro::Task<void> StoreTypesCubit::loadStoreTypes()
{
    // A second call during a load returns at once, so requests do not overlap.
    if (state().status == ActionStatus::Loading)
        co_return;
    const auto repository = m_repository;
    // An exception from the repository becomes a failure state with a readable text instead of
    // leaving the task.
    auto action = runAction(
        StoreTypesState{.status = ActionStatus::Loading},
        [repository]() -> QCoro::Task<StoreTypesState> {
            QList<StoreTypeModel> types = co_await repository->getStoreTypes();
            co_return StoreTypesState{.status = ActionStatus::Success, .types = std::move(types)};
        },
        [](std::exception_ptr error) {
            return StoreTypesState{.status = ActionStatus::Failure,
                                   .message = actionErrorText(error)};
        });
    co_await std::move(action);
}

// Does nothing unless the last load failed, so a loaded list is not fetched again.
void StoreTypesCubit::retry()
{
    if (state().status == ActionStatus::Failure)
        detachReported(loadStoreTypes());
}

QString StoreTypesCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? state().message : QString();
}

// Empty until a load succeeds. A type with id 4 and name Bakery becomes {value: 4, label: Bakery}.
QVariantList StoreTypesCubit::options() const
{
    QVariantList items;
    if (state().status != ActionStatus::Success)
        return items;
    for (const StoreTypeModel &type : state().types)
        items.append(
            QVariantMap{{QStringLiteral("value"), type.id}, {QStringLiteral("label"), type.name}});
    return items;
}

QString StoreTypesCubit::hint() const
{
    switch (state().status) {
    case ActionStatus::Initial:
    case ActionStatus::Loading:
        return QStringLiteral("Loading...");
    // A failure shows the normal hint, since errorMessage carries the error.
    case ActionStatus::Success:
    case ActionStatus::Failure:
        break;
    }
    return QStringLiteral("Select store type");
}
