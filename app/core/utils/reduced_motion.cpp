#include "core/utils/reduced_motion.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
// Declared here rather than through <windows.h>, whose macros would leak into the other files
// of a unity batch. The signature matches winuser.h.
extern "C" __declspec(dllimport) int __stdcall SystemParametersInfoW(unsigned int action,
                                                                     unsigned int param,
                                                                     void *value,
                                                                     unsigned int flags);
#endif

namespace {
bool motionReducedByProgram = false;
} // namespace

void setMotionReduced(bool reduced)
{
    motionReducedByProgram = reduced;
}

bool prefersReducedMotion()
{
    if (motionReducedByProgram)
        return true;
#ifdef Q_OS_WIN
    constexpr unsigned int getClientAreaAnimation = 0x1042; // SPI_GETCLIENTAREAANIMATION
    int animationsOn = 1;
    if (SystemParametersInfoW(getClientAreaAnimation, 0, &animationsOn, 0) != 0)
        return animationsOn == 0;
#endif
    return false;
}

int motionDelayMs(int milliseconds)
{
    return prefersReducedMotion() ? 0 : milliseconds;
}
