/*
 * Holds the picker's point and the outcome of asking the device for a position. start() takes a
 * given point or runs locate(), place() sets a point by hand, and both point setters go through
 * setPoint(). locate() waits for the device inside runAction() and ends in a found position or a
 * denial. The state carries the point, while centerRequested() separately tells the map when to
 * move.
 */
#include "core/widgets/location_picker/location_picker_state.h"

#include "core/di/service_registry.h"
#include "core/services/location/device_location.h"
#include "core/services/location/qt_device_location.h"
#include "platform/async/detach.h"

#include <QVariant>

namespace {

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
    : Cubit(LocationPick(), parent)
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
    // Both values must be present and convert to numbers; if only one does, neither is used and
    // the device is asked.
    if (latitude.isValid() && !latitude.isNull() && longitude.isValid() && !longitude.isNull() &&
        latOk && lonOk) {
        LocationPick given = state();
        // The state starts out as Loading, so a given point has to set Success itself.
        given.status = ActionStatus::Success;
        setPoint(std::move(given), lat, lon, true);
        return;
    }
    detach(locate());
}

void LocationPickerState::place(double latitude, double longitude)
{
    // Passes the current state on, so a tap leaves the status and the denial banner as they are,
    // and recentres the map only for the first point.
    setPoint(state(), latitude, longitude, false);
}

void LocationPickerState::moveToCurrentLocation()
{
    detach(locate());
}

void LocationPickerState::dismissDenied()
{
    if (!state().denied)
        return;
    LocationPick next = state();
    next.denied = false;
    emitState(std::move(next));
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

QCoro::Task<void> LocationPickerState::locate()
{
    // Lets the code after a wait check whether this object still exists.
    const Guard alive = guard();
    LocationPick asking = state();
    asking.status = ActionStatus::Loading;
    asking.denied = false;
    // The answer lands on the point as it is when the device answers: a tap meanwhile stays
    // unless the device gives a position. Without one, the fallback point is offered only
    // when there is no point yet.
    bool centre = false;
    const auto denied = [](LocationPick pick, bool &centre) {
        pick.status = ActionStatus::Failure;
        pick.denied = true;
        // Testing the latitude is enough, because both coordinates are set together wherever a
        // point is written.
        if (!pick.latitude) {
            pick.latitude = fallbackLatitude;
            pick.longitude = fallbackLongitude;
            centre = true;
        }
        return pick;
    };
    auto action = runAction(
        std::move(asking),
        [this, alive, device = m_device, &centre, denied]() -> QCoro::Task<LocationPick> {
            // This outcome stands when there is no device, which then ends as a denial.
            LocationFix fix{.outcome = LocationFix::Outcome::serviceOff};
            if (device)
                fix = co_await device->currentPosition(locateTimeoutMs);
            // Has to come before state() is read, since the object may have gone during the wait.
            if (!alive)
                co_return LocationPick();
            if (!fix.hasPosition())
                co_return denied(state(), centre);
            LocationPick found = state();
            found.status = ActionStatus::Success;
            found.latitude = fix.latitude;
            found.longitude = fix.longitude;
            centre = true;
            co_return found;
        },
        [this, &centre, denied](std::exception_ptr) { return denied(state(), centre); });
    co_await std::move(action);
    // Waits for the action to end so that state() holds the final point; a denial with a point
    // already chosen leaves `centre` false and the map where it is.
    if (alive && centre && hasPoint())
        emit centerRequested(*state().latitude, *state().longitude, pointZoom);
}

void LocationPickerState::setPoint(LocationPick pick, double latitude, double longitude,
                                   bool center)
{
    // Read before the latitude is overwritten below, after which every point would look like a
    // later one.
    const bool first = !pick.latitude.has_value();
    pick.latitude = latitude;
    pick.longitude = longitude;
    emitState(std::move(pick));
    // The map shows once there is a point, centred on it.
    if (center || first)
        emit centerRequested(latitude, longitude, pointZoom);
}
