#pragma once

#include <QObject>

// Tells the open product lists that the catalogue changed (a product was added, edited or
// deleted), so the change shows wherever it was made and whichever screens closed meanwhile.
class ProductCatalogueChanges : public QObject
{
    Q_OBJECT

public:
    static ProductCatalogueChanges &instance();

    void announce() { emit changed(); }

signals:
    void changed();

private:
    using QObject::QObject;
};
