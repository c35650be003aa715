#pragma once

#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AuthLocalProvider;

// The shop whose reports are shown; none lets the service pick the caller's shop.
struct ReportsFilterState
{
    std::optional<QString> shopId;

    bool operator==(const ReportsFilterState &) const = default;
};

// The reports page's shop choice. Starts at the session's active shop, else its first
// accessible shop, else none. Choosing the shop already chosen emits nothing, except for the
// first choice made.
class ReportsFilterCubit : public StateHolderBase(Cubit<ReportsFilterState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reports page makes its filter")
    Q_PROPERTY(QString shopId READ shopId NOTIFY stateChanged)

public:
    explicit ReportsFilterCubit(std::shared_ptr<AuthLocalProvider> session,
                                QObject *parent = nullptr);

    void setShop(std::optional<QString> shopId);
    // setShop from QML: an empty id clears the choice.
    Q_INVOKABLE void setShopId(const QString &shopId);
    QString shopId() const { return state().shopId.value_or(QString()); }
};
