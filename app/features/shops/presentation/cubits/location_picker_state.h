#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DeviceLocation;

// The point of ShopLocationPicker. It starts at a given point, or asks the device for its
// position; without one (no service, no permission, no fix in time) it reports the denial and,
// when no point was chosen yet, offers the fallback point in the middle of India. A tap on the
// map places the point by hand.
class LocationPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY pointChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY pointChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY pointChanged)
    // True while the device is asked for its position.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY statusChanged)
    // The device gave no position (its banner shows until closed).
    Q_PROPERTY(bool locationDenied READ locationDenied NOTIFY statusChanged)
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

    bool hasPoint() const { return m_latitude.has_value(); }
    double latitudeOrZero() const { return m_latitude.value_or(0); }
    double longitudeOrZero() const { return m_longitude.value_or(0); }
    bool isLoading() const { return m_loading; }
    bool locationDenied() const { return m_denied; }
    bool canOpenSettings() const;

signals:
    void pointChanged();
    void statusChanged();
    // The map should show this place at this zoom.
    void centerRequested(double latitude, double longitude, int zoom);

private:
    // Asks the device; true when it gave a position.
    QCoro::Task<bool> determinePosition();
    QCoro::Task<void> locate(bool moveCamera);
    void setPoint(double latitude, double longitude, bool center);
    void markDenied();

    std::shared_ptr<DeviceLocation> m_device;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    bool m_loading = true;
    bool m_denied = false;
};
