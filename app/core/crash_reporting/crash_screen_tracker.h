#pragma once

#include <QString>
#include <optional>

// The screen the user is on, attached to every crash report. Process-wide.
class CrashScreenTracker
{
public:
    // Records a location's path; empty paths are ignored, long ones cut to 255 characters.
    static void update(const QString &path);
    // Falls back to "/splash" while no screen has been recorded yet.
    static void ensureInitial();
    // The current screen, or none.
    static std::optional<QString> current();

    static void resetForTesting();

    static constexpr int maxPathLength = 255;
};
