#pragma once

#include "features/purchases/domain/entities/supplier.h"
#include "features/purchases/presentation/widgets/supplier_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PurchasesRepository;
class SearchTextCubit;

struct SuppliersListingState
{
    QString query; // the applied search text
    QList<Supplier> rows;
    QString rowsQuery;
    PagingStatus paging;

    bool operator==(const SuppliersListingState &) const = default;
};

// The suppliers of the active shop whose name, company or phone holds the applied search text,
// a page at a time as the list view asks: the Suppliers tab (8 a page) and the order form's
// supplier picker (20 a page, so a shop with hundreds of suppliers finds any of them). Only the
// newest request's answer is shown; a failed load never shows as an empty list.
class SuppliersListingCubit : public StateHolderBase(PagedListing<SuppliersListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A purchasing screen makes its supplier list")
    Q_PROPERTY(KeyedListModel *suppliers READ suppliers CONSTANT) // SupplierRow
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(QString showingText READ showingText NOTIFY shownTextsChanged)
    // The figures: the service's total, and the active suppliers, pending orders and billed
    // amount of the loaded rows.
    Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
    Q_PROPERTY(QString activeText READ activeText NOTIFY stateChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY stateChanged)
    Q_PROPERTY(QString billedText READ billedText NOTIFY stateChanged)
    // The typed name names no listed supplier: the picker offers to add it.
    Q_PROPERTY(bool offersAdd READ offersAdd NOTIFY stateChanged)

public:
    SuppliersListingCubit(SearchTextCubit *search, std::shared_ptr<PurchasesRepository> repository,
                          int pageSize, QObject *parent = nullptr);
    ~SuppliersListingCubit() override;

    QCoro::Task<void> loadInitialData();
    Q_INVOKABLE void reload();
    // The listed supplier with that id, as the route extras carry it; empty when not listed.
    Q_INVOKABLE QVariant supplier(const QString &id) const;

    ListModel<SupplierRow> *suppliers() const { return m_rows; }
    QString showingText() const;
    QString totalText() const;
    QString activeText() const;
    QString pendingText() const;
    QString billedText() const;
    bool offersAdd() const;

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    SuppliersListingCubit(SearchTextCubit *search, std::shared_ptr<PurchasesRepository> repository,
                          int pageSize, std::shared_ptr<QHash<QString, qint64>> totals,
                          QObject *parent);

    QPointer<SearchTextCubit> m_search;
    ListModel<SupplierRow> *m_rows = nullptr;
    QMetaObject::Connection m_following;
    // What the service counted for each search text answered.
    std::shared_ptr<QHash<QString, qint64>> m_totals;
};
