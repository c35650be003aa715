#pragma once

// The program's own icon, resource 101 of its executable, for a native window (an HWND, passed
// as void * so that callers need no Windows headers): the large and the small icon are set from
// it. Qt's window class loads another resource name, so without this the window shows none.
// Returns false when the resource cannot be loaded; the window is then left as it is.
bool ApplyProgramIcon(void *window);
