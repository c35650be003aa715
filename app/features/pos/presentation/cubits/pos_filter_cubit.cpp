/*
 * Keeps the layout, category and search text chosen for the sale catalogue. Each setter emits a
 * copy of the state with one field changed, so the other choices stay; filtering the products is
 * left to whoever reads the state.
 */
#include "features/pos/presentation/cubits/pos_filter_cubit.h"

PosFilterCubit::PosFilterCubit(QObject *parent)
    : Cubit(PosFilterState{}, parent)
{
}

void PosFilterCubit::setLayoutMode(PosLayoutMode mode)
{
    PosFilterState next = state();
    next.layoutMode = mode;
    emitState(std::move(next));
}

void PosFilterCubit::cycleLayoutMode()
{
    // Without a default case, the compiler can warn when a new layout is missing here.
    switch (state().layoutMode) {
    case PosLayoutMode::ThreeColumns:
        setLayoutMode(PosLayoutMode::FourColumns);
        return;
    case PosLayoutMode::FourColumns:
        setLayoutMode(PosLayoutMode::Flat);
        return;
    case PosLayoutMode::Flat:
        setLayoutMode(PosLayoutMode::ThreeColumns);
        return;
    }
}

void PosFilterCubit::setCategory(std::optional<QString> categoryId)
{
    PosFilterState next = state();
    next.categoryId = std::move(categoryId);
    emitState(std::move(next));
}

void PosFilterCubit::setSearchQuery(const QString &query)
{
    PosFilterState next = state();
    next.searchQuery = query;
    emitState(std::move(next));
}
