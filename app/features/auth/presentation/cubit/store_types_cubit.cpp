#include "features/auth/presentation/cubit/store_types_cubit.h"

#include "core/di/service_registry.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "platform/async/detach.h"

#include <QVariantMap>

StoreTypesCubit::StoreTypesCubit(QObject *parent)
    : StoreTypesCubit(sl<AuthRepository>(), parent)
{
}

StoreTypesCubit::StoreTypesCubit(std::shared_ptr<AuthRepository> repository, QObject *parent)
    : Cubit(StoreTypesState{}, parent)
    , m_repository(std::move(repository))
{
    detach(loadStoreTypes());
}

StoreTypesCubit::~StoreTypesCubit() = default;

QCoro::Task<void> StoreTypesCubit::loadStoreTypes()
{
    const auto guard = this->guard();
    emitState(StoreTypesState{.kind = StoreTypesState::Kind::loading});
    const auto repository = m_repository;
    StoreTypesState outcome;
    try {
        QList<StoreTypeModel> types = co_await repository->getStoreTypes();
        outcome = StoreTypesState{.kind = StoreTypesState::Kind::loaded, .types = std::move(types)};
    } catch (const AuthRepositoryException &error) {
        outcome =
            StoreTypesState{.kind = StoreTypesState::Kind::failure, .message = error.message()};
    } catch (const std::exception &error) {
        outcome = StoreTypesState{.kind = StoreTypesState::Kind::failure,
                                  .message = QString::fromUtf8(error.what())};
    }
    if (!guard)
        co_return;
    emitState(outcome);
}

void StoreTypesCubit::retry()
{
    if (state().kind == StoreTypesState::Kind::failure)
        detach(loadStoreTypes());
}

QString StoreTypesCubit::errorMessage() const
{
    return state().kind == StoreTypesState::Kind::failure ? state().message : QString();
}

QVariantList StoreTypesCubit::options() const
{
    QVariantList items;
    if (state().kind != StoreTypesState::Kind::loaded)
        return items;
    for (const StoreTypeModel &type : state().types)
        items.append(
            QVariantMap{{QStringLiteral("value"), type.id}, {QStringLiteral("label"), type.name}});
    return items;
}

QString StoreTypesCubit::hint() const
{
    switch (state().kind) {
    case StoreTypesState::Kind::initial:
    case StoreTypesState::Kind::loading:
        return QStringLiteral("Loading...");
    case StoreTypesState::Kind::loaded:
    case StoreTypesState::Kind::failure:
        break;
    }
    return QStringLiteral("Select store type");
}
