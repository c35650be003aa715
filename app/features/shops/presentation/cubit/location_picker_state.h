#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QGeoPositionInfoSource;

// The point of ShopLocationPicker. It starts at a given point, or asks the device for its
// position; without one the map waits at the fallback point with no point picked, and a tap on
// the map picks one by hand.
class LocationPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY pointChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY pointChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY pointChanged)
    // True while the device position is being asked for.
    Q_PROPERTY(bool isLocating READ isLocating NOTIFY locatingChanged)

public:
    // Where the map opens when there is no point: the middle of India, zoomed out.
    static constexpr double fallbackLatitude = 22.0;
    static constexpr double fallbackLongitude = 79.0;
    static constexpr int fallbackZoom = 5;
    static constexpr int pointZoom = 16;
    static constexpr int locateTimeoutMs = 10000;

    explicit LocationPickerState(QObject *parent = nullptr);
    ~LocationPickerState() override;

    // With a point given (both numbers), starts there; otherwise asks the device (see
    // positionSourceFactory) and announces the fallback meanwhile.
    Q_INVOKABLE void start(const QVariant &latitude, const QVariant &longitude);
    // The user picked a point on the map; a device position arriving later no longer moves it.
    Q_INVOKABLE void place(double latitude, double longitude);

    bool hasPoint() const { return m_latitude.has_value(); }
    double latitudeOrZero() const { return m_latitude.value_or(0); }
    double longitudeOrZero() const { return m_longitude.value_or(0); }
    bool isLocating() const { return m_locating; }

    // Tests replace the device's position source (null: no source).
    using SourceFactory = QGeoPositionInfoSource *(*)(QObject *parent);
    static void setPositionSourceFactory(SourceFactory factory);

signals:
    void pointChanged();
    void locatingChanged();
    // The map should show this place at this zoom.
    void centerRequested(double latitude, double longitude, int zoom);

private:
    void locate();
    void setLocating(bool locating);

    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    bool m_placedByHand = false;
    bool m_locating = false;
    QPointer<QGeoPositionInfoSource> m_source;
};
