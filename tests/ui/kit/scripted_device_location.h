#pragma once

#include "core/services/location/device_location.h"

// The device's position as a test sets it: `fix` answers every request, which are counted.
class ScriptedDeviceLocation : public DeviceLocation
{
public:
    explicit ScriptedDeviceLocation(LocationFix answer)
        : fix(answer)
    {
    }

    LocationFix fix;
    int requests = 0;

    QCoro::Task<LocationFix> currentPosition(int) override
    {
        ++requests;
        co_return fix;
    }
    bool canOpenSettings() const override { return false; }
    bool openSettings() override { return false; }
};
