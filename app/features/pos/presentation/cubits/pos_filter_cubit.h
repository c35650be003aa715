#pragma once

#include "features/pos/presentation/cubits/pos_layout_mode.h"
#include "platform/state/cubit.h"

#include <QString>
#include <optional>

// What the seller chose above the sale catalogue.
struct PosFilterState
{
    PosLayoutMode layoutMode = PosLayoutMode::ThreeColumns;
    std::optional<QString> categoryId; // the highlighted category; none: all
    QString searchQuery;               // as the sale screen last passed it

    bool operator==(const PosFilterState &) const = default;
};

class PosFilterCubit : public StateHolderBase(Cubit<PosFilterState>)
{
    Q_OBJECT

public:
    explicit PosFilterCubit(QObject *parent = nullptr);

    void setLayoutMode(PosLayoutMode mode);
    // threeCol → fourCol → flat → threeCol.
    void cycleLayoutMode();
    // None clears the highlight.
    void setCategory(std::optional<QString> categoryId);
    void setSearchQuery(const QString &query);
};
