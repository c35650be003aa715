// The location picker's point: a start point, the device's position, and the fallback point
// when the device gives none.
#include "core/services/location/device_location.h"
#include "core/widgets/location_picker/location_picker_state.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/scripted_device_location.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The latitude 18.52 differs from the 12.97 and 19.0 the tests pass in themselves, so one latitude
// check tells which source gave the point.
const LocationFix pune{
    .outcome = LocationFix::Outcome::position, .latitude = 18.52, .longitude = 73.85};

} // namespace

TEST(LocationPicker, AStartPointNeedsNoDeviceAndBothCoordinatesAreNeeded)
{
    // Both pickers below share this device, so its request count runs on: 0 after the first
    // picker, 1 after the second.
    auto device = std::make_shared<ScriptedDeviceLocation>(pune);
    LocationPickerState given(device);
    // The spy has to exist before start(), because a given point is expected to ask for centring
    // by the time start() returns.
    QSignalSpy centred(&given, &LocationPickerState::centerRequested);
    given.start(12.97, 77.59);
    EXPECT_EQ(device->requests, 0);
    EXPECT_NE(given.status(), ActionStatus::Loading);
    EXPECT_TRUE(given.hasPoint());
    EXPECT_EQ(given.latitudeOrZero(), 12.97);
    ASSERT_EQ(centred.size(), 1);
    EXPECT_EQ(centred.first().at(2).toInt(), LocationPickerState::pointZoom);

    LocationPickerState half(device);
    // An invalid QVariant stands for the absent longitude. Half a point is dropped whole: the
    // result is the device's 18.52, not the 12.97 passed in.
    half.start(12.97, QVariant());
    ASSERT_TRUE(TestWait::until([&] { return half.status() != ActionStatus::Loading; }));
    EXPECT_EQ(device->requests, 1);
    EXPECT_EQ(half.latitudeOrZero(), 18.52);
    EXPECT_FALSE(half.locationDenied());
}

TEST(LocationPicker, WithoutADevicePositionTheFallbackPointIsOfferedWithTheDenial)
{
    for (const auto outcome : {LocationFix::Outcome::serviceOff, LocationFix::Outcome::denied,
                               LocationFix::Outcome::failed}) {
        auto device = std::make_shared<ScriptedDeviceLocation>(LocationFix{.outcome = outcome});
        LocationPickerState picker(device);
        // A picker is Loading with no point even before start(), so the wait below can end only
        // once the picker has settled.
        EXPECT_EQ(picker.status(), ActionStatus::Loading) << int(outcome);
        EXPECT_FALSE(picker.hasPoint());
        picker.start({}, {});
        ASSERT_TRUE(TestWait::until([&] { return picker.status() != ActionStatus::Loading; }));
        EXPECT_TRUE(picker.locationDenied());
        EXPECT_EQ(picker.latitudeOrZero(), LocationPickerState::fallbackLatitude);
        EXPECT_EQ(picker.longitudeOrZero(), LocationPickerState::fallbackLongitude);

        // Closing the banner asks nothing more.
        picker.dismissDenied();
        EXPECT_FALSE(picker.locationDenied());
        EXPECT_EQ(device->requests, 1);
    }
}

TEST(LocationPicker, ARetryKeepsThePointUntilTheDeviceAnswersThenMovesThere)
{
    auto device = std::make_shared<ScriptedDeviceLocation>(
        LocationFix{.outcome = LocationFix::Outcome::denied});
    LocationPickerState picker(device);
    picker.start({}, {});
    ASSERT_TRUE(TestWait::until([&] { return picker.status() != ActionStatus::Loading; }));
    // A point placed by hand takes over from the fallback, and the denied retry below has to leave
    // it alone while still raising the denial again.
    picker.place(19.0, 73.0);

    picker.moveToCurrentLocation();
    ASSERT_TRUE(TestWait::until([&] { return picker.status() != ActionStatus::Loading; }));
    EXPECT_TRUE(picker.locationDenied());
    EXPECT_EQ(picker.latitudeOrZero(), 19.0);

    // The same device now answers with a position, so the second retry differs from the first only
    // in that answer.
    device->fix = pune;
    // Created after the first retry, so it records only the centring that belongs to the
    // successful one. Argument 0 of the signal is the latitude and argument 2 the zoom.
    QSignalSpy centred(&picker, &LocationPickerState::centerRequested);
    picker.moveToCurrentLocation();
    ASSERT_TRUE(TestWait::until([&] { return !centred.isEmpty(); }));
    EXPECT_FALSE(picker.locationDenied());
    EXPECT_EQ(picker.latitudeOrZero(), 18.52);
    EXPECT_EQ(centred.last().at(0).toDouble(), 18.52);
    EXPECT_EQ(centred.last().at(2).toInt(), LocationPickerState::pointZoom);
}
