#pragma once

#include "core/session/dashboard_filter_state.h"
#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The shop the dashboard shows, one for the process (registry singleton, cleared when the
// session ends). Emits only when the shop changes.
class DashboardFilterCubit : public StateHolderBase(Cubit<DashboardFilterState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard filter comes from the registry")
    // The selected shop's id; empty when none is selected.
    Q_PROPERTY(QString shopId READ shopId NOTIFY stateChanged)

public:
    explicit DashboardFilterCubit(QObject *parent = nullptr);

    // Selects a shop (none clears the selection); nothing happens when it is the current one.
    void setShop(std::optional<QString> shopId);
    // Back to no shop, unless closed.
    void reset();

    // setShop from QML: an empty id clears the selection.
    Q_INVOKABLE void setShopId(const QString &shopId);
    QString shopId() const { return state().shopId.value_or(QString()); }
};
