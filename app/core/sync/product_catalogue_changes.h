#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Tells the open product lists that the catalogue changed, so the change shows wherever it was
// made and whichever screens closed meanwhile.
class ProductCatalogueChanges : public QObject
{
    Q_OBJECT

public:
    static ProductCatalogueChanges &instance();

    // Products were added, edited or deleted.
    void announce() { emit changed(); }
    // The service confirmed a product's new stock.
    void announceStock(const QString &productId, double stock)
    {
        emit stockChanged(productId, stock);
    }
    // A sale was booked: the service lowered these products' stock by what was sold, from a
    // figure the client may not have seen (goods sold elsewhere meanwhile).
    void announceSold(const QStringList &productIds) { emit sold(productIds); }

signals:
    void changed();
    void stockChanged(const QString &productId, double stock);
    void sold(const QStringList &productIds);

private:
    using QObject::QObject;
};
