#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DeviceLocation;

// Where the picker's point is and how the last question to the device went.
struct LocationPick
{
    // Loading while the device is asked for its position (and before the picker starts);
    // Success once it gave one or a start point was given; Failure when it gave none.
    ActionStatus::Value status = ActionStatus::Loading;
    std::optional<double> latitude;
    std::optional<double> longitude;
    bool denied = false; // the device gave no position and its banner shows until closed

    bool operator==(const LocationPick &) const = default;
};

// The point of ShopLocationPicker. It starts at a given point, or asks the device for its
// position; without one (no service, no permission, no fix in time) it reports the denial and,
// when no point was chosen yet, offers the fallback point in the middle of India. A tap on the
// map places the point by hand.
class LocationPickerState : public StateHolderBase(Cubit<LocationPick>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY stateChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY stateChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY stateChanged)
    // Loading while the device is asked for its position.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // The device gave no position (its banner shows until closed).
    Q_PROPERTY(bool locationDenied READ locationDenied NOTIFY stateChanged)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings CONSTANT)

public:
    static constexpr double fallbackLatitude = 20.5937;
    static constexpr double fallbackLongitude = 78.9629;
    static constexpr int pointZoom = 15;
    static constexpr int locateTimeoutMs = 5000;

    // With the registry's DeviceLocation.
    explicit LocationPickerState(QObject *parent = nullptr);
    LocationPickerState(std::shared_ptr<DeviceLocation> device, QObject *parent = nullptr);
    ~LocationPickerState() override;

    // With a point given (both numbers), starts there; otherwise asks the device.
    Q_INVOKABLE void start(const QVariant &latitude, const QVariant &longitude);
    // The user tapped the map there.
    Q_INVOKABLE void place(double latitude, double longitude);
    // Asks the device again and, when it answers, shows its position.
    Q_INVOKABLE void moveToCurrentLocation();
    // Hides the denial banner.
    Q_INVOKABLE void dismissDenied();
    Q_INVOKABLE void openSettings();

    bool hasPoint() const { return state().latitude.has_value(); }
    double latitudeOrZero() const { return state().latitude.value_or(0); }
    double longitudeOrZero() const { return state().longitude.value_or(0); }
    ActionStatus::Value status() const { return state().status; }
    bool locationDenied() const { return state().denied; }
    bool canOpenSettings() const;

signals:
    // The map should show this place at this zoom.
    void centerRequested(double latitude, double longitude, int zoom);

private:
    // Asks the device; the map is asked to show its position, or the fallback point.
    QCoro::Task<void> locate();
    // `pick` with the point moved there; the map is asked to show it when `center` or when it
    // is the first point.
    void setPoint(LocationPick pick, double latitude, double longitude, bool center);

    std::shared_ptr<DeviceLocation> m_device;
};
