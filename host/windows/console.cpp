#include "windows/console.h"

#include <cstdio>
#include <io.h>
#include <ios>
#include <windows.h>

namespace console_detail {
// A GUI program starts without usable standard streams (descriptor -2); a parent may still have
// handed it a file or pipe, which is kept.
void connectUnusedStreamToConsole(FILE *stream)
{
    if (_fileno(stream) >= 0)
        return;
    FILE *reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stream);
}
} // namespace console_detail

void AttachOrOpenConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        console_detail::connectUnusedStreamToConsole(stdout);
        console_detail::connectUnusedStreamToConsole(stderr);
        std::ios::sync_with_stdio(true);
    } else if (IsDebuggerPresent()) {
        OpenDebugConsole();
    }
}

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
}
