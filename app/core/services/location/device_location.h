#pragma once

#include <QCoro/QCoroTask>

// What the device says when asked where it is.
struct LocationFix
{
    enum class Outcome {
        position,   // latitude and longitude hold the place
        serviceOff, // no location service, or it is switched off
        denied,     // the user did not allow location access
        failed      // no fix in time, or the service failed
    };

    Outcome outcome = Outcome::failed;
    double latitude = 0;
    double longitude = 0;

    bool hasPosition() const { return outcome == Outcome::position; }
    bool operator==(const LocationFix &) const = default;
};

// The device's position, behind one interface so that screens and tests do not depend on the
// platform's location service.
class DeviceLocation
{
public:
    virtual ~DeviceLocation() = default;

    // The current position with the best accuracy, within `timeoutMs`; never throws.
    virtual QCoro::Task<LocationFix> currentPosition(int timeoutMs) = 0;
    // Whether this platform has a settings page for location access to open.
    virtual bool canOpenSettings() const = 0;
    // Opens that page; false when it could not be opened.
    virtual bool openSettings() = 0;
};
