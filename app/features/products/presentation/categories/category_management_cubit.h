#pragma once

#include "core/network/failures.h"
#include "features/products/presentation/categories/category_management_state.h"
#include "platform/either.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ProductsRepository;

// The categories screen's state holder: loads the shop's categories as soon as it is made, and
// creates, changes and deletes them, applying each confirmed write to its list. A load that
// fails is an error (the screen offers Retry), never an empty list.
class CategoryManagementCubit : public StateHolderBase(PagedListing<CategoryManagementState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    // The last failed load's text.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The last delete asked for with remove().
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY stateChanged)
    // Every category, whatever the query.
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY stateChanged)
    // The search text; a category matches when its name contains it, trimmed, in any case.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The matching categories (roles: categoryId, name, image), in the list's order.
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    // What the screen shows of the matching categories.
    Q_PROPERTY(ListBody::Value body READ shownBody NOTIFY bodyChanged)

public:
    // Takes a new repository from the registry.
    explicit CategoryManagementCubit(QObject *parent = nullptr);
    explicit CategoryManagementCubit(std::shared_ptr<ProductsRepository> repository,
                                     QObject *parent = nullptr);
    ~CategoryManagementCubit() override;

    QCoro::Task<void> loadCategories();
    // Each answers true once the service confirmed the write.
    QCoro::Task<bool> addCategory(QString name, std::optional<QString> image);
    QCoro::Task<bool> updateCategory(QString id, QString name, std::optional<QString> image);
    QCoro::Task<bool> deleteCategory(QString id);

    Q_INVOKABLE void load();
    // Deletes, its outcome in deleteStatus; ignored while that category's delete runs.
    Q_INVOKABLE void remove(const QString &categoryId);

    QString errorMessage() const { return state().paging.error.value_or(QString()); }
    ActionStatus::Value writeStatus() const { return state().writeStatus; }
    QString writeErrorMessage() const { return state().writeErrorMessage; }
    ActionStatus::Value deleteStatus() const { return state().deleteStatus; }
    QString deleteErrorMessage() const { return state().deleteErrorMessage; }
    int categoryCount() const { return int(state().rows.size()); }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    ListModel<CategoryRow> *categories() const { return m_rows; }
    ListBody::Value shownBody() const;

    // The categories whose name contains the query, trimmed and in any case; all for a blank one.
    static QList<ProductCategory> matching(const QList<ProductCategory> &categories,
                                           const QString &query);

signals:
    void queryChanged();
    void bodyChanged();

private:
    // Runs one write: the saving state, the call, then `apply` to the list current at its end.
    template <typename T>
    QCoro::Task<bool> runWrite(
        std::function<QCoro::Task<Either<Failure, T>>()> call,
        std::function<QList<ProductCategory>(const QList<ProductCategory> &, const T &)> apply);
    void emitFailure(const QString &message);
    void showRows();

    std::shared_ptr<ProductsRepository> m_repository;
    ListModel<CategoryRow> *m_rows = nullptr;
    QString m_query;
    ListBody::Value m_body = ListBody::Empty;
    QSet<QString> m_deleting; // the categories whose delete runs
};
