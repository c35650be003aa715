#pragma once

// The app PIN settings of the signed-in user.
struct SecuritySettings
{
    bool hasPin = false;
    bool requireAppPin = true; // the PIN gate is demanded at launch
    bool canToggleRequirePin = false;

    bool operator==(const SecuritySettings &) const = default;
};
