#pragma once

#include <string>
#include <vector>

// UTF-8 form of a NUL-terminated UTF-16 text. Null, empty and text that is not valid UTF-16 (an
// unpaired surrogate) all give the empty string.
std::string WideToUtf8(const char16_t *text);

// The launch arguments in an argv-style array of UTF-16 texts: the program name at index 0 is
// skipped, every other entry is converted with WideToUtf8 and keeps its place, even when it
// converts to the empty string.
std::vector<std::string> ConvertLaunchArguments(int count, const char16_t *const *arguments);
