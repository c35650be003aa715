#pragma once

#include <string>
#include <vector>

// The arguments of this process's command line as UTF-8, without the program name. An argument
// that is not valid UTF-16 stays in its place as an empty string.
std::vector<std::string> CollectLaunchArguments();
