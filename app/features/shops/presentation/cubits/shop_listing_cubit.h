#pragma once

#include "features/shops/domain/entities/shop.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_body.h"
#include "platform/state/list_load.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ShopsRepository;

// The owner's shops and the progress of loading them.
struct ShopListingState
{
    QList<Shop> shops;
    ListLoad::Value loading = ListLoad::None; // a first load or a refresh runs
    std::optional<QString> errorMessage;      // of the last failed load, refresh or deletion
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage; // what the screen says of a failed deletion

    bool operator==(const ShopListingState &) const = default;
};

// One shop of a list: roles "shopId", "name", "address", "isActive" and "accent" (its accent
// colour).
struct ShopRow
{
    QString id;
    QString name;
    QString address;
    bool isActive = true;
    QColor accent;

    QString key() const { return id; }
    static QList<QByteArray> roleNames()
    {
        return {"shopId", "name", "address", "isActive", "accent"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const ShopRow &) const = default;
};

// The session's active shop as the shop list sees it: which one it is, and how to make another
// one (an empty id: no shop) the active one.
struct ActiveShopSelection
{
    std::function<QString()> currentId;
    std::function<void(const QString &id, const QString &name)> select;
};

// The one shared list of the owner's shops (registry singleton, reset when the session ends).
// Only the newest load or refresh applies its answer. Deleting the active shop makes another of
// the user's shops the active one, or none when no shop is left.
class ShopListingCubit : public StateHolderBase(Cubit<ShopListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shared shop list comes from the registry")
    // ShopRow rows, in the service's order.
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY stateChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)

public:
    explicit ShopListingCubit(std::shared_ptr<ShopsRepository> repository,
                              ActiveShopSelection activeShop = {}, QObject *parent = nullptr);
    ~ShopListingCubit() override;

    // Loading on (the shown shops stay), then the list or the failure's message.
    Q_INVOKABLE QCoro::Task<void> loadInitialData();
    // Refreshing on, keeping the shown shops.
    QCoro::Task<void> refresh();
    // Deletes the shop on the service, then refreshes; true when the service deleted it.
    // Ignored (false) while another deletion runs.
    QCoro::Task<bool> deleteShop(QString id);
    // Back to the empty state; answers of loads started before are dropped.
    void reset();
    // For views: refresh() without waiting.
    Q_INVOKABLE void startRefresh();
    // For views: deletes and tells the outcome as a toast.
    Q_INVOKABLE void remove(const QString &id);
    // The listed shop of that id as a value the edit route takes; invalid when not listed.
    Q_INVOKABLE QVariant shopValue(const QString &id) const;

    ListModel<ShopRow> *shops() const { return m_rows; }
    ListLoad::Value loading() const { return state().loading; }
    QString errorMessage() const { return state().errorMessage.value_or(QString()); }
    ActionStatus::Value deleteStatus() const { return state().deleteStatus; }
    QString deleteErrorMessage() const { return state().deleteErrorMessage; }
    int totalCount() const { return int(state().shops.size()); }
    int activeCount() const;
    ListBody::Value body() const;

private:
    // Emits `busy`, then the list or the failure's message, unless a newer load began meanwhile.
    QCoro::Task<void> fetch(ShopListingState busy);
    // The current state with no load running.
    ShopListingState settled() const;
    void showRows(const ShopListingState &state);
    // After `deletedId` was deleted while active: the first active shop left, else the first
    // shop left, else none.
    void replaceActiveShop(const QString &deletedId);
    QCoro::Task<void> removeShop(QString id);

    std::shared_ptr<ShopsRepository> m_repository;
    ActiveShopSelection m_activeShop;
    ListModel<ShopRow> *m_rows = nullptr;
    RequestGeneration m_requests;
};
