#pragma once

#include "features/products/presentation/detail/product_details_state.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProductsRepository;

// The product detail screen's state holder: loads one product (again when the catalogue
// announces a change), deletes it, and shows the stock the service confirmed for it wherever it
// was saved. The page tells a failed load or delete
// and a confirmed delete; a delete counts only once the service confirmed it.
class ProductDetailsCubit : public StateHolderBase(Cubit<ProductDetailsState>)
{
    Q_OBJECT
    QML_ELEMENT
    // The product's load.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY stateChanged)
    // The shown product's fields; empty texts without a product.
    Q_PROPERTY(QString productId READ productId NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString sku READ sku NOTIFY stateChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY stateChanged)
    Q_PROPERTY(QString unit READ unit NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description NOTIFY stateChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY stateChanged)
    Q_PROPERTY(double currentStock READ currentStock NOTIFY stateChanged)
    // The shown Product, as the edit form takes it (an invalid value without a product).
    Q_PROPERTY(QVariant product READ productValue NOTIFY stateChanged)
    // Whole numbers: the price, the stock and the low-stock threshold.
    Q_PROPERTY(QString priceText READ priceText NOTIFY stateChanged)
    Q_PROPERTY(QString stockText READ stockText NOTIFY stateChanged)
    Q_PROPERTY(QString thresholdText READ thresholdText NOTIFY stateChanged)
    // "in_stock", "low_stock_alert" or "out_of_stock".
    Q_PROPERTY(QString stockLevel READ stockLevel NOTIFY stateChanged)
    Q_PROPERTY(double stockFill READ stockFill NOTIFY stateChanged)
    // The last purchase, shown only when both its quantity and date are known.
    Q_PROPERTY(bool hasLastPurchase READ hasLastPurchase NOTIFY stateChanged)
    Q_PROPERTY(QString lastPurchasedQuantity READ lastPurchasedQuantity NOTIFY stateChanged)
    Q_PROPERTY(QString lastPurchasedDate READ lastPurchasedDate NOTIFY stateChanged)
    // The at-a-glance tiles.
    Q_PROPERTY(QString soldText READ soldText NOTIFY stateChanged)
    Q_PROPERTY(QString revenueDigits READ revenueDigits NOTIFY stateChanged)
    Q_PROPERTY(bool revenueInThousands READ revenueInThousands NOTIFY stateChanged)
    Q_PROPERTY(QString lastSoldKey READ lastSoldKey NOTIFY stateChanged)
    Q_PROPERTY(int lastSoldDays READ lastSoldDays NOTIFY stateChanged)

public:
    // Takes a new repository from the registry.
    explicit ProductDetailsCubit(QObject *parent = nullptr);
    explicit ProductDetailsCubit(std::shared_ptr<ProductsRepository> repository,
                                 QObject *parent = nullptr);
    ~ProductDetailsCubit() override;

    QCoro::Task<void> loadProductDetails(QString productId);
    // Ignored while a delete runs.
    QCoro::Task<void> deleteProduct(QString productId);
    // The shown product with that stock, without a request; nothing without a product.
    Q_INVOKABLE void applyLocalStock(double newStock);

    Q_INVOKABLE void load(const QString &productId);
    Q_INVOKABLE void remove();

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    ActionStatus::Value deleteStatus() const { return state().deleteStatus; }
    QString deleteErrorMessage() const { return state().deleteErrorMessage; }
    bool hasProduct() const { return state().product.has_value(); }
    QString productId() const;
    QString name() const;
    QString sku() const;
    QString categoryName() const;
    QString unit() const;
    QString description() const;
    QStringList images() const;
    double currentStock() const { return shown().currentStock; }
    QVariant productValue() const;
    QString priceText() const;
    QString stockText() const;
    QString thresholdText() const;
    QString stockLevel() const;
    double stockFill() const;
    bool hasLastPurchase() const;
    QString lastPurchasedQuantity() const;
    QString lastPurchasedDate() const;
    QString soldText() const;
    QString revenueDigits() const;
    bool revenueInThousands() const;
    QString lastSoldKey() const;
    int lastSoldDays() const;

private:
    const Product &shown() const;

    std::shared_ptr<ProductsRepository> m_repository;
    RequestGeneration m_loads;
};
