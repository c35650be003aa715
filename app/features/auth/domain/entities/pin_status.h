#pragma once

// The app PIN state of the signed-in user as the service (or the local copy) reports it.
struct PinStatus
{
    bool hasPin = false;
    bool pinRequired = true;
    int failedAttempts = 0;
    int maxAttempts = 5;

    bool operator==(const PinStatus &) const = default;
};
