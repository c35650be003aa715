#pragma once

#include "core/services/printer/bluetooth_socket_manager.h"

#include <QObject>
#include <memory>

// Forwards the weights of the scale on the printer link while started; its signal outlives
// connections, so a listener keeps it across reconnects and hears nothing while no printer is
// connected.
class WeightScaleService : public QObject
{
    Q_OBJECT

public:
    explicit WeightScaleService(std::shared_ptr<BluetoothSocketManager> sockets,
                                QObject *parent = nullptr);

    // (Re)starts forwarding.
    void start();
    void stop();

signals:
    // A weight in the scale's own unit; no replay to new listeners.
    void weightChanged(double weight);

private:
    std::shared_ptr<BluetoothSocketManager> m_sockets;
    QMetaObject::Connection m_forwarding;
};
