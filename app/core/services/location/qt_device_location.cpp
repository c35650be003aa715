/*
 * Asks Qt's positioning source for one position and turns its signals into an awaitable answer.
 * Each call creates its own source, stores the first answer in its own shared slot and emits
 * `answered` to wake the waiting coroutine. That signal is shared by all calls on this object, so
 * the slot, not the signal, tells whether a call is done.
 */
#include "core/services/location/qt_device_location.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QGeoPositionInfoSource>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <memory>

Q_LOGGING_CATEGORY(lcDeviceLocation, "core.location")

namespace {

LocationFix deviceLocationFailure(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return {.outcome = LocationFix::Outcome::denied};
    case QGeoPositionInfoSource::ClosedError:
        return {.outcome = LocationFix::Outcome::serviceOff};
    // Includes the source's own timeout, so a slow fix is reported as failed, not as denied or
    // switched off.
    default:
        return {.outcome = LocationFix::Outcome::failed};
    }
}

} // namespace

QtDeviceLocation::QtDeviceLocation(QObject *parent)
    : QObject(parent)
{
}

QtDeviceLocation::~QtDeviceLocation() = default;

QCoro::Task<LocationFix> QtDeviceLocation::currentPosition(int timeoutMs)
{
    // The object can be destroyed while the coroutine waits; the loop checks this before it uses
    // `this` again.
    const QPointer<QtDeviceLocation> alive(this);
    std::unique_ptr<QGeoPositionInfoSource> source(
        QGeoPositionInfoSource::createDefaultSource(nullptr));
    if (!source) {
        qCDebug(lcDeviceLocation) << "[DeviceLocation] no position source";
        co_return LocationFix{.outcome = LocationFix::Outcome::serviceOff};
    }
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    const int request = ++m_lastRequest;
    // Shared between the coroutine and both handlers, so that it lives as long as the last of
    // them.
    auto fix = std::make_shared<std::optional<LocationFix>>();
    connect(source.get(), &QGeoPositionInfoSource::positionUpdated, this,
            [this, fix, request](const QGeoPositionInfo &info) {
                // The first answer stands; a later position or error from the same source is
                // ignored.
                if (*fix)
                    return;
                *fix = info.isValid() ? LocationFix{.outcome = LocationFix::Outcome::position,
                                                    .latitude = info.coordinate().latitude(),
                                                    .longitude = info.coordinate().longitude()}
                                      : LocationFix{.outcome = LocationFix::Outcome::failed};
                emit answered(request);
            });
    connect(source.get(), &QGeoPositionInfoSource::errorOccurred, this,
            [this, fix, request](QGeoPositionInfoSource::Error error) {
                if (*fix)
                    return;
                *fix = deviceLocationFailure(error);
                emit answered(request);
            });
    // Both handlers must be connected by now, because the source may answer within this call. The
    // slot is then filled and the loop below is skipped.
    source->requestUpdate(timeoutMs);
    // A wake-up may belong to another call's request; the slot is then still empty and the wait
    // starts again.
    while (alive && !*fix) {
        // Waits one second longer than the source was given, so that its own timeout error
        // normally arrives first: 10000 ms for the source means 11000 ms here.
        auto waiting =
            qCoro(this, &QtDeviceLocation::answered, std::chrono::milliseconds(timeoutMs + 1000));
        const std::optional<int> answeredRequest = co_await std::move(waiting);
        if (!answeredRequest)
            break; // the source never answered
    }
    // An empty slot, after a silent source or a destroyed object, counts as failed.
    co_return fix->value_or(LocationFix{.outcome = LocationFix::Outcome::failed});
}

bool QtDeviceLocation::canOpenSettings() const
{
#ifdef Q_OS_WIN
    // The "ms-settings:" address that openSettings uses exists only on Windows.
    return true;
#else
    return false;
#endif
}

bool QtDeviceLocation::openSettings()
{
    if (!canOpenSettings())
        return false;
    return QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-location")));
}
