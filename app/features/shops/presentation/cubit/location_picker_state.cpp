/*
 * Holds the picked map point and tells the map where to centre. A start without a usable point
 * centres on the fallback and then asks a Qt position source once; its answer becomes the point
 * unless the user has placed one by hand meanwhile. The point, the hand-placed flag and the
 * locating flag are the state that the source's callbacks share with the QML calls.
 */
#include "features/shops/presentation/cubit/location_picker_state.h"

#include <QGeoPositionInfoSource>
#include <QLoggingCategory>
#include <QTimer>
#include <QVariant>

Q_LOGGING_CATEGORY(lcLocationPicker, "shops.location")

namespace {
// Shared by all pickers in the process; null selects Qt's default position source.
LocationPickerState::SourceFactory locationPickerSourceFactory = nullptr;
} // namespace

LocationPickerState::LocationPickerState(QObject *parent)
    : QObject(parent)
{
}

LocationPickerState::~LocationPickerState() = default;

// Takes effect at the next locate(). A factory that returns null leaves the picker without a
// source, while passing null here brings back Qt's default.
void LocationPickerState::setPositionSourceFactory(SourceFactory factory)
{
    locationPickerSourceFactory = factory;
}

void LocationPickerState::start(const QVariant &latitude, const QVariant &longitude)
{
    bool latOk = false;
    bool lonOk = false;
    const double lat = latitude.toDouble(&latOk);
    const double lon = longitude.toDouble(&lonOk);
    // The null tests are needed beside the conversion flags: a null variant of type double still
    // converts to 0 with ok set, which would pass for a real point.
    if (latitude.isValid() && !latitude.isNull() && longitude.isValid() && !longitude.isNull() &&
        latOk && lonOk) {
        m_latitude = lat;
        m_longitude = lon;
        emit pointChanged();
        emit centerRequested(lat, lon, pointZoom);
        return;
    }
    emit centerRequested(fallbackLatitude, fallbackLongitude, fallbackZoom);
    // Started after the page has shown the fallback.
    QTimer::singleShot(0, this, &LocationPickerState::locate);
}

void LocationPickerState::place(double latitude, double longitude)
{
    // Stays set for the life of the picker. No centerRequested follows, so the map does not move
    // under the user's finger.
    m_placedByHand = true;
    m_latitude = latitude;
    m_longitude = longitude;
    emit pointChanged();
}

void LocationPickerState::locate()
{
    // Created with the picker as parent, so the source is deleted along with it.
    QGeoPositionInfoSource *source = locationPickerSourceFactory
                                         ? locationPickerSourceFactory(this)
                                         : QGeoPositionInfoSource::createDefaultSource(this);
    if (!source) {
        qCDebug(lcLocationPicker) << "[LocationPicker] No position source; pick by hand";
        return;
    }
    m_source = source;
    // Both handlers are connected before requestUpdate, so an answer or error that comes at once
    // is not missed.
    connect(source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo &info) {
                // Locating ends even when the fix is invalid or ignored.
                setLocating(false);
                if (!info.isValid() || m_placedByHand)
                    return;
                const QGeoCoordinate at = info.coordinate();
                m_latitude = at.latitude();
                m_longitude = at.longitude();
                emit pointChanged();
                emit centerRequested(at.latitude(), at.longitude(), pointZoom);
            });
    connect(source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                qCDebug(lcLocationPicker) << "[LocationPicker] No device position:" << error;
                setLocating(false);
            });
    // Switched on before the request, because a handler may switch it off while requestUpdate is
    // still running.
    setLocating(true);
    source->requestUpdate(locateTimeoutMs);
}

void LocationPickerState::setLocating(bool locating)
{
    if (locating == m_locating)
        return;
    m_locating = locating;
    emit locatingChanged();
}
