#pragma once

// Whether the user asked the system to switch animations off. On Windows this is the setting
// "Show animations in Windows" (SPI_GETCLIENTAREAANIMATION); Qt 6.4 exposes no such setting, and
// other systems answer false, so animations run.
bool prefersReducedMotion();
// The delay before an animation starts: 0 with reduced motion, otherwise the milliseconds given.
int motionDelayMs(int milliseconds);
