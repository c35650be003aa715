#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProductsRepository;

// One row of the category list: the category, its Material icon and whether it is chosen.
struct ProductCategoryRow
{
    QString id;
    QString name;
    QString icon;
    bool selected = false;

    QString key() const { return id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ProductCategoryRow &) const = default;
};

// The categories' load: the shop's categories once loaded, or why they could not be.
struct ProductCategoryPickerState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only
    QList<ProductCategory> categories;

    bool operator==(const ProductCategoryPickerState &) const = default;
};

// The product form's type-ahead category list: loads the shop's categories once, lists those
// whose name holds the typed text (letter case ignored), and offers "Add Category" when no
// loaded name equals it. A failed load says why and is tried again on the next load().
class ProductCategoryPicker : public StateHolderBase(Cubit<ProductCategoryPickerState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY rowsChanged)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    // The categories' load.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY rowsChanged)
    Q_PROPERTY(bool showAddButton READ showAddButton NOTIFY rowsChanged)
    // Why the last load failed; empty otherwise.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY rowsChanged)

public:
    // With the registry's repository.
    explicit ProductCategoryPicker(QObject *parent = nullptr);
    explicit ProductCategoryPicker(std::shared_ptr<ProductsRepository> repository,
                                   QObject *parent = nullptr);

    // Loads the categories unless a load runs or has succeeded.
    Q_INVOKABLE void load();
    QCoro::Task<void> loadNow();

    // The Material icon of a category's image name; unknown names get the generic one.
    static QString iconFor(const std::optional<QString> &image);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id);
    KeyedListModel *rows() const { return m_rows; }
    ActionStatus::Value status() const { return state().status; }
    bool showAddButton() const;
    QString errorMessage() const { return state().errorMessage; }

signals:
    void rowsChanged();

private:
    void refresh();

    std::shared_ptr<ProductsRepository> m_repository;
    ListModel<ProductCategoryRow> *m_rows;
    QString m_query;
    QString m_selectedId;
};
