#pragma once

#include <QCoro/QCoroTask>
#include <functional>

// Outcomes of a Bluetooth permission request. Windows asks for none at run time, so the only
// outcome produced here is granted; the others are for platforms with run-time permissions.
enum class BluetoothPermissionStatus { granted, denied, permanentlyDenied, restricted };

// Whether Bluetooth may and can be used, asked by the printer service before it scans.
class PermissionService
{
public:
    // Whether the machine has an active Bluetooth radio; false when none is found or the
    // check fails.
    using RadioCheck = std::function<QCoro::Task<bool>()>;

    // Without a check, no radio is reported until the printer subsystem supplies one.
    explicit PermissionService(RadioCheck radioCheck = {});

    QCoro::Task<BluetoothPermissionStatus> requestBluetoothPermissionsDetailed();
    QCoro::Task<bool> requestBluetoothPermissions();
    QCoro::Task<bool> isBluetoothEnabled();

    void setRadioCheck(RadioCheck radioCheck) { m_radioCheck = std::move(radioCheck); }

private:
    RadioCheck m_radioCheck;
};
