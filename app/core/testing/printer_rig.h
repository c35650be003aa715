#pragma once

#include "core/services/permission_service.h"
#include "core/services/printer/bluetooth_printer_transport.h"
#include "core/services/printer/printer_service_impl.h"
#include "core/services/printer/weight_scale_service.h"
#include "platform/bluetooth/bluetooth_platform.h"

#include <memory>

// The printer service assembled as the registry does, over the given sockets and inquiry, with
// its dropped-socket record in socketRecordFile and the heartbeat off until a test sets it.
struct PrinterRig
{
    PrinterRig(const BluetoothPlatform &platform, const QString &socketRecordFile,
               std::chrono::milliseconds connectLimit = PrinterServiceImpl::kConnectLimit);

    std::shared_ptr<BluetoothSocketManager> sockets;
    std::shared_ptr<BluetoothPrinterTransport> transport;
    std::shared_ptr<WeightScaleService> scale;
    std::shared_ptr<PermissionService> permissions;
    std::shared_ptr<PrinterServiceImpl> service;
};
