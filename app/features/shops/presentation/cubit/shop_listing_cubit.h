#pragma once

#include "features/shops/domain/entities/shop.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ShopsRepository;

// The owner's shops and the progress of loading them.
struct ShopListingState
{
    QList<Shop> shops;
    bool isLoading = false;    // a first load (or a refresh of an empty list) is running
    bool isRefreshing = false; // a refresh is running
    bool isDeleting = false;
    std::optional<QString> errorMessage; // of the last failed load or refresh

    bool operator==(const ShopListingState &) const = default;
};

// One shop of a list: roles "id" and "name".
struct ShopRow
{
    QString id;
    QString name;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"id", "name"}; }
    QVariant roleValue(int role) const { return role == 0 ? id : name; }
    bool operator==(const ShopRow &) const = default;
};

// The one shared list of the owner's shops (registry singleton, reset when the session ends).
// Only the newest load or refresh applies its answer.
class ShopListingCubit : public StateHolderBase(Cubit<ShopListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shared shop list comes from the registry")
    // ShopRow rows, in the service's order.
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    explicit ShopListingCubit(std::shared_ptr<ShopsRepository> repository,
                              QObject *parent = nullptr);
    ~ShopListingCubit() override;

    // Loading on (the shown shops stay), then the list or the failure's message.
    Q_INVOKABLE QCoro::Task<void> loadInitialData();
    // Refreshing on, keeping the shown shops (loading too while the list is empty).
    QCoro::Task<void> refresh();
    // Back to the empty state; answers of loads started before are dropped.
    void reset();
    // For views: refresh() without waiting.
    Q_INVOKABLE void startRefresh();

    ListModel<ShopRow> *shops() const { return m_rows; }
    bool isLoading() const { return state().isLoading; }
    bool isRefreshing() const { return state().isRefreshing; }
    QString errorMessage() const { return state().errorMessage.value_or(QString()); }

private:
    // Emits `busy`, then the list or the failure's message, unless a newer load began meanwhile.
    QCoro::Task<void> fetch(ShopListingState busy);
    // The current state with no load running.
    ShopListingState settled() const;
    void showRows(const ShopListingState &state);

    std::shared_ptr<ShopsRepository> m_repository;
    ListModel<ShopRow> *m_rows = nullptr;
    RequestGeneration m_requests;
};
