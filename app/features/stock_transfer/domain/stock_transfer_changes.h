#pragma once

#include <QObject>

// Tells the open transfer lists that a transfer was created or moved a step, so they reload.
class StockTransferChanges : public QObject
{
    Q_OBJECT

public:
    static StockTransferChanges &instance();

    void announce() { emit changed(); }

signals:
    void changed();

private:
    using QObject::QObject;
};
