/*
 * Wires a printer service for tests so that transport and scale share one socket manager. Members
 * are built in declaration order, so sockets must stay declared before the parts that take it.
 */
#include "core/testing/printer_rig.h"

PrinterRig::PrinterRig(const BluetoothPlatform &platform, const QString &socketRecordFile,
                       std::chrono::milliseconds connectLimit)
    : sockets(std::make_shared<BluetoothSocketManager>(platform.sockets,
                                                       SocketHandleRecord(socketRecordFile)))
    , transport(std::make_shared<BluetoothPrinterTransport>(sockets, platform.inquiry))
    , scale(std::make_shared<WeightScaleService>(sockets))
    , permissions(std::make_shared<PermissionService>(
          [inquiry = platform.inquiry] { return inquiry->isBluetoothEnabled(); }))
    , service(std::make_shared<PrinterServiceImpl>(permissions, scale, transport, connectLimit))
{
    // A day-long interval keeps the heartbeat from firing during a normal test run.
    sockets->setHeartbeatInterval(std::chrono::hours(24));
}
