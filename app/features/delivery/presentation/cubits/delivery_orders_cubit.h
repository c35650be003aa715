#pragma once

#include "features/delivery/presentation/cubits/delivery_orders_state.h"
#include "features/delivery/presentation/widgets/delivery_order_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthLocalProvider;
class PosRepository;
class SearchTextCubit;

// The active shop's delivery or take-away orders, 20 a page, with the counts of the type: the
// first page reloads for every status chip, type and applied search text, and whenever an order
// is changed elsewhere; the next page as the list view asks. Without an active shop nothing is
// asked and the list fails with the "no shop selected" text. Marking an order delivered runs
// once at a time; after a failure the order keeps its shown status. After a switch of the
// active shop (followActiveShop) the older shop's counts and rows go and the new shop's load.
class DeliveryOrdersCubit : public StateHolderBase(PagedListing<DeliveryOrdersState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The delivery orders screen makes its listing")
    Q_PROPERTY(KeyedListModel *orders READ orders CONSTANT) // DeliveryOrderRow
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deliverStatus READ deliverStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deliverErrorMessage READ deliverErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(int activeFilter READ activeFilter NOTIFY stateChanged) // DeliveryOrderFilter
    Q_PROPERTY(QString orderType READ orderType NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    DeliveryOrdersCubit(SearchTextCubit *search, std::shared_ptr<PosRepository> repository,
                        std::shared_ptr<AuthLocalProvider> session, QObject *parent = nullptr);
    ~DeliveryOrdersCubit() override;

    // The counts and the first page.
    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setFilter(int filter);
    // Back to all statuses, with the counts of the new type.
    Q_INVOKABLE void setOrderType(const QString &orderType);
    Q_INVOKABLE void markDelivered(const QString &orderId);
    QCoro::Task<bool> markDeliveredNow(QString orderId);
    // The active shop may have changed: when it differs from the one listed, the list starts
    // over for it (same type, status chip and search).
    void followActiveShop();

    ListModel<DeliveryOrderRow> *orders() const { return m_cards; }
    ActionStatus::Value deliverStatus() const { return state().deliverStatus; }
    QString deliverErrorMessage() const { return state().deliverErrorMessage; }
    int activeFilter() const { return static_cast<int>(state().query.filter); }
    QString orderType() const { return state().query.orderType; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<void> loadSummary(QString orderType);
    QCoro::Task<void> loadSummaryAndFirstPage(DeliveryOrdersQuery query, bool refresh);
    void stopFollowing();

    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<PosRepository> m_repository;
    std::shared_ptr<AuthLocalProvider> m_session;
    QList<QMetaObject::Connection> m_subscriptions;
    RequestGeneration m_summaryGeneration;
    ListModel<DeliveryOrderRow> *m_cards = nullptr;
    QString m_listedShop; // the active shop of the last load
};
