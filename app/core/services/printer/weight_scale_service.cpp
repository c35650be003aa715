/*
 * Relays the socket manager's weightReceived as weightChanged through one stored connection.
 */
#include "weight_scale_service.h"

WeightScaleService::WeightScaleService(std::shared_ptr<BluetoothSocketManager> sockets,
                                       QObject *parent)
    : QObject(parent)
    , m_sockets(std::move(sockets))
{
}

void WeightScaleService::start()
{
    // Cutting the old connection first keeps a repeated start() from reporting each weight twice.
    stop();
    m_forwarding = QObject::connect(m_sockets.get(), &BluetoothSocketManager::weightReceived, this,
                                    &WeightScaleService::weightChanged);
}

void WeightScaleService::stop()
{
    QObject::disconnect(m_forwarding);
}
