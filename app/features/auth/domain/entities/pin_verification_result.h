#pragma once

// The outcome of one app PIN check.
struct PinVerificationResult
{
    bool valid = false;
    int failedAttempts = 0;
    int maxAttempts = 5;
    bool hasPin = true;

    bool operator==(const PinVerificationResult &) const = default;
};
