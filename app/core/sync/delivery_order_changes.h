#pragma once

#include <QObject>

// Tells the open delivery order screens that an order was changed elsewhere (marked delivered,
// cancelled or picked up), so each reads its orders again.
class DeliveryOrderChanges : public QObject
{
    Q_OBJECT

public:
    static DeliveryOrderChanges &instance();

    void announce() { emit changed(); }

signals:
    void changed();

private:
    using QObject::QObject;
};
