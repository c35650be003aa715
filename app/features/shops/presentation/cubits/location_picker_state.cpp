/*
 * Holds the picked map point and runs the device lookup behind it. A start without a usable point,
 * or a request for the current location, goes through locate() to determinePosition(), which
 * records either the fix or a denial. Points from the caller, the user, the device and the
 * fallback all pass through setPoint, which decides whether the map must be centred.
 */
#include "features/shops/presentation/cubits/location_picker_state.h"

#include "core/di/service_registry.h"
#include "core/services/location/device_location.h"
#include "core/services/location/qt_device_location.h"
#include "platform/async/detach.h"

#include <QPointer>
#include <QVariant>

namespace {

// A registered DeviceLocation takes precedence; otherwise the picker gets a Qt-based one of its
// own.
std::shared_ptr<DeviceLocation> locationPickerDevice()
{
    if (auto registered = ServiceRegistry::instance().getIfRegistered<DeviceLocation>())
        return registered;
    return std::make_shared<QtDeviceLocation>();
}

} // namespace

LocationPickerState::LocationPickerState(QObject *parent)
    : LocationPickerState(locationPickerDevice(), parent)
{
}

LocationPickerState::LocationPickerState(std::shared_ptr<DeviceLocation> device, QObject *parent)
    : QObject(parent)
    , m_device(std::move(device))
{
}

LocationPickerState::~LocationPickerState() = default;

void LocationPickerState::start(const QVariant &latitude, const QVariant &longitude)
{
    bool latOk = false;
    bool lonOk = false;
    const double lat = latitude.toDouble(&latOk);
    const double lon = longitude.toDouble(&lonOk);
    // Validity and null are tested as well as the conversion, because a null variant of type
    // double converts to 0 with ok set.
    if (latitude.isValid() && !latitude.isNull() && longitude.isValid() && !longitude.isNull() &&
        latOk && lonOk) {
        // m_loading starts out true, so a start that needs no lookup has to switch it off itself.
        m_loading = false;
        emit statusChanged();
        setPoint(lat, lon, true);
        return;
    }
    detach(locate(true));
}

void LocationPickerState::place(double latitude, double longitude)
{
    // Asks for no centring, yet setPoint still centres if this is the first point.
    setPoint(latitude, longitude, false);
}

void LocationPickerState::moveToCurrentLocation()
{
    detach(locate(true));
}

void LocationPickerState::dismissDenied()
{
    // Nothing is emitted when no denial is showing.
    if (!m_denied)
        return;
    m_denied = false;
    emit statusChanged();
}

bool LocationPickerState::canOpenSettings() const
{
    return m_device && m_device->canOpenSettings();
}

void LocationPickerState::openSettings()
{
    if (m_device)
        m_device->openSettings();
}

QCoro::Task<void> LocationPickerState::locate(bool moveCamera)
{
    // The picker can be destroyed during the wait, so members and signals are touched only after
    // this pointer is checked.
    const QPointer<LocationPickerState> alive(this);
    auto asking = determinePosition();
    const bool found = co_await std::move(asking);
    // A true result means setPoint has stored both coordinates, so the dereferences are valid.
    // This request is what moves the map when an earlier point existed, since setPoint was told
    // not to centre.
    if (alive && found && moveCamera)
        emit centerRequested(*m_latitude, *m_longitude, pointZoom);
}

QCoro::Task<bool> LocationPickerState::determinePosition()
{
    const QPointer<LocationPickerState> alive(this);
    // A new attempt withdraws the earlier denial while it runs.
    m_denied = false;
    m_loading = true;
    emit statusChanged();
    // This outcome stands when there is no device to ask.
    LocationFix fix{.outcome = LocationFix::Outcome::serviceOff};
    if (m_device) {
        // The copy keeps the device alive for the whole wait, even if the picker goes away.
        const auto device = m_device;
        auto asking = device->currentPosition(locateTimeoutMs);
        fix = co_await std::move(asking);
    }
    if (!alive)
        co_return false;
    if (fix.hasPosition())
        setPoint(fix.latitude, fix.longitude, false);
    else
        markDenied();
    m_loading = false;
    // One signal covers both the loading flag and a denial set by markDenied(), which does not
    // emit statusChanged itself.
    emit statusChanged();
    co_return fix.hasPosition();
}

void LocationPickerState::markDenied()
{
    m_denied = true;
    // An existing point is kept; the fallback only fills the gap, so the map has something to
    // show.
    if (!hasPoint())
        setPoint(fallbackLatitude, fallbackLongitude, true);
}

void LocationPickerState::setPoint(double latitude, double longitude, bool center)
{
    // Must be read before the assignments below, after which hasPoint() is true.
    const bool first = !hasPoint();
    m_latitude = latitude;
    m_longitude = longitude;
    emit pointChanged();
    // The map shows once there is a point, centred on it.
    if (center || first)
        emit centerRequested(latitude, longitude, pointZoom);
}
