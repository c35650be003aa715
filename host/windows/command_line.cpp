/*
 * Has Windows split the process's wide command line and passes the pieces on to be converted to
 * UTF-8.
 */
#include "windows/command_line.h"

#include "launch_arguments.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

std::vector<std::string> CollectLaunchArguments()
{
    int count = 0;
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> converted =
        ConvertLaunchArguments(count, reinterpret_cast<const char16_t *const *>(arguments));
    // Pointers and strings share one block, freed once converted.
    LocalFree(arguments);
    return converted;
}
