#pragma once

#include "features/sellers/domain/entities/seller.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellersRepository;

// The sellers list and its delete.
struct SellerListingState
{
    QString query;
    QList<Seller> rows;
    QString rowsQuery;
    PagingStatus paging;
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage; // the delete's failure, in the language shown

    bool operator==(const SellerListingState &) const = default;
};

// One seller card: roles "sellerId", "fullName", "initials", "phone", "email", "shopName" ("N/A"
// without one) and "isActive".
struct SellerRow
{
    QString id;
    QString fullName;
    QString initials;
    QString phone;
    QString email;
    QString shopName;
    bool isActive = true;

    QString key() const { return id; }
    static QList<QByteArray> roleNames()
    {
        return {"sellerId", "fullName", "initials", "phone", "email", "shopName", "isActive"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const SellerRow &) const = default;
};

// The sellers screen's list: the active shop's sellers, 8 a page, searched by name, phone or
// e-mail 300 ms after the last keystroke. Only the newest load's answer is applied; a failed
// load with nothing shown is an error with Retry, never an empty list.
class SellerListingCubit : public StateHolderBase(PagedListing<SellerListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *sellers READ sellers CONSTANT)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY stateChanged)
    // The search as typed; the list follows its applied text.
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)

public:
    // Takes a new repository from the registry.
    explicit SellerListingCubit(QObject *parent = nullptr);
    explicit SellerListingCubit(std::shared_ptr<SellersRepository> repository,
                                QObject *parent = nullptr);
    ~SellerListingCubit() override;

    Q_INVOKABLE void load();
    // Deletes the seller (deleteStatus, deleteErrorMessage); the list then reloads.
    Q_INVOKABLE void remove(const QString &sellerId);
    QCoro::Task<bool> deleteSeller(QString sellerId);
    // The listed seller of that id, as the form takes it; invalid when not listed.
    Q_INVOKABLE QVariant sellerValue(const QString &sellerId) const;

    ListModel<SellerRow> *sellers() const { return m_rows; }
    // The service's reason for a failed load (a refusal included), else the screen's own text.
    QString errorMessage() const;
    ActionStatus::Value deleteStatus() const { return state().deleteStatus; }
    QString deleteErrorMessage() const { return state().deleteErrorMessage; }
    SearchTextCubit *search() const { return m_search; }

private:
    QCoro::Task<void> removeSeller(QString sellerId);
    void showRows(const SellerListingState &state);

    std::shared_ptr<SellersRepository> m_repository;
    ListModel<SellerRow> *m_rows = nullptr;
    SearchTextCubit *m_search = nullptr;
};
