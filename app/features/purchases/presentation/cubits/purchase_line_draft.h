#pragma once

#include "features/products/domain/entities/product.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AddPurchaseOrderCubit;

// The product sheet's second step: the chosen product's quantity and unit cost as typed, the
// line's figures, and the line it adds to the order. The quantity follows the product's unit
// (fractions of a kilogram, whole units otherwise); a quantity that breaks it is refused with its
// reason, never cut.
class PurchaseLineDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY productChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY productChanged)
    Q_PROPERTY(QString skuLine READ skuLine NOTIFY productChanged)
    Q_PROPERTY(QString stockText READ stockText NOTIFY productChanged)
    Q_PROPERTY(QString unitLabel READ unitLabel NOTIFY productChanged)
    Q_PROPERTY(QString priceHint READ priceHint NOTIFY productChanged)
    Q_PROPERTY(bool wholeUnits READ wholeUnits NOTIFY productChanged)
    Q_PROPERTY(QString quantityText READ quantityText WRITE setQuantityText NOTIFY changed)
    Q_PROPERTY(QString unitCostText READ unitCostText WRITE setUnitCostText NOTIFY changed)
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY changed)
    Q_PROPERTY(QString unitCostError READ unitCostError NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY productChanged)
    Q_PROPERTY(QString taxText READ taxText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)

public:
    explicit PurchaseLineDraft(QObject *parent = nullptr);

    // Starts a line of the product (a Product in a QVariant): quantity 1, its selling price as
    // the unit cost.
    Q_INVOKABLE void choose(const QVariant &product);
    void chooseProduct(const Product &product);
    Q_INVOKABLE void clear();
    // The quantity stepped by a whole unit, held within 0.001 and 999999.
    Q_INVOKABLE void stepQuantity(int step);
    Q_INVOKABLE void setQuantity(double quantity);
    // Checks the fields; when they pass, adds the line to `form` and answers true.
    Q_INVOKABLE bool addTo(AddPurchaseOrderCubit *form);

    bool hasProduct() const { return m_product.has_value(); }
    QString productName() const;
    QString skuLine() const;
    QString stockText() const;
    QString unitLabel() const;
    QString priceHint() const;
    bool wholeUnits() const;
    QString quantityText() const { return m_quantityText; }
    void setQuantityText(const QString &text);
    QString unitCostText() const { return m_unitCostText; }
    void setUnitCostText(const QString &text);
    QString quantityError() const { return m_quantityError; }
    QString unitCostError() const { return m_unitCostError; }
    bool canDecrease() const { return typedQuantity() > 1; }
    QString subtotalText() const;
    QString taxLabel() const;
    QString taxText() const;
    QString totalText() const;

signals:
    void productChanged();
    void changed();

private:
    double typedQuantity() const; // the typed quantity, 0 when it does not read
    double typedUnitCost() const; // the typed unit cost, 0 when it does not read
    double subtotal() const { return typedQuantity() * typedUnitCost(); }
    double tax() const;

    std::optional<Product> m_product;
    QString m_quantityText;
    QString m_unitCostText;
    QString m_quantityError;
    QString m_unitCostError;
};
