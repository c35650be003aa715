#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProductsRepository;

// One product of the order form's product sheet, keyed by the product's id. Roles: productId,
// name, skuLine ("SKU AK1-0001 · Grains"), stockStatus ("out", "low", "in"), stockText
// ("85.50 kg", to the gram), priceText, imageUrl, inOrder.
struct ProductPickRow
{
    Product product;
    bool inOrder = false;

    QString key() const { return product.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ProductPickRow &) const = default;
};

// The active shop's products whose name or SKU holds the sheet's search text, 50 a page, every
// stock level, by name; only the newest search's answer is shown.
class ProductPickListing : public StateHolderBase(PagedListing<PagedListingState<Product>>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(KeyedListModel *products READ products CONSTANT) // ProductPickRow
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString foundText READ foundText NOTIFY shownTextsChanged)
    // The ids of the products the order holds already: their rows are marked.
    Q_PROPERTY(QStringList inOrder READ inOrder WRITE setInOrder NOTIFY inOrderChanged)

public:
    // Takes the products repository from the registry.
    explicit ProductPickListing(QObject *parent = nullptr);
    explicit ProductPickListing(std::shared_ptr<ProductsRepository> repository,
                                QObject *parent = nullptr);
    ~ProductPickListing() override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // The listed product with that id; empty when not listed.
    Q_INVOKABLE QVariant product(const QString &id) const;

    SearchTextCubit *search() const { return m_search; }
    ListModel<ProductPickRow> *products() const { return m_rows; }
    QString foundText() const;
    QStringList inOrder() const { return m_inOrder.values(); }
    void setInOrder(const QStringList &ids);

    static constexpr int pageSize = 50;

signals:
    void inOrderChanged();

private:
    void showRows();

    SearchTextCubit *m_search = nullptr;
    ListModel<ProductPickRow> *m_rows = nullptr;
    QSet<QString> m_inOrder;
};
