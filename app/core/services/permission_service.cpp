/*
 * Answers whether Bluetooth may be used, which is granted without asking, and whether it is on,
 * which the injected check decides.
 */
#include "core/services/permission_service.h"

PermissionService::PermissionService(RadioCheck radioCheck)
    : m_radioCheck(std::move(radioCheck))
{
}

QCoro::Task<BluetoothPermissionStatus> PermissionService::requestBluetoothPermissionsDetailed()
{
    co_return BluetoothPermissionStatus::granted;
}

QCoro::Task<bool> PermissionService::requestBluetoothPermissions()
{
    const BluetoothPermissionStatus status = co_await requestBluetoothPermissionsDetailed();
    co_return status == BluetoothPermissionStatus::granted;
}

QCoro::Task<bool> PermissionService::isBluetoothEnabled()
{
    if (!m_radioCheck)
        co_return false;
    bool enabled = false;
    // The check may throw when called or while awaited; both end as false.
    try {
        enabled = co_await m_radioCheck();
    } catch (...) {
        enabled = false;
    }
    co_return enabled;
}
