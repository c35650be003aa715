#pragma once

// Whether animations are off: the user asked the system to switch them off, or the program did
// through setMotionReduced. On Windows the system's choice is the setting "Show animations in
// Windows" (SPI_GETCLIENTAREAANIMATION); Qt 6.4 exposes no such setting, and other systems answer
// false, so animations run.
bool prefersReducedMotion();
// Switches animations off for the views made from now on, or gives the choice back to the
// system. View tests switch them off, so that what they check never depends on how far an
// animation has got on a busy machine.
void setMotionReduced(bool reduced);
// The delay before an animation starts: 0 with reduced motion, otherwise the milliseconds given.
int motionDelayMs(int milliseconds);
