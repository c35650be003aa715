#pragma once

// Whether the desktop asks applications for a dark appearance: on Windows the user's app mode
// ("AppsUseLightTheme" = 0); elsewhere a dark window colour in the platform's palette.
bool platformPrefersDark();
