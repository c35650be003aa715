/*
 * Loads the executable's icon in the system's large and small sizes and sends both to a window.
 */
#include "windows/window_icon.h"

#include <windows.h>

namespace {
constexpr WORD programIconResource = 101;

HICON loadProgramIcon(int widthMetric, int heightMetric)
{
    // LR_SHARED leaves ownership with the system, so the handle must not be destroyed, and it
    // stays valid after the window has taken it.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(programIconResource), IMAGE_ICON,
                   GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}
} // namespace

bool ApplyProgramIcon(void *window)
{
    const HWND handle = static_cast<HWND>(window);
    const HICON large = loadProgramIcon(SM_CXICON, SM_CYICON);
    const HICON small = loadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    if (!handle || !large || !small)
        return false;
    SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    return true;
}
