#pragma once

#include <QString>
#include <exception>

// The text form of what a help load threw: an exception's message, or a plain description for
// anything else.
QString helpLoadErrorText(std::exception_ptr error);
