#pragma once

#include <QString>

// First letters of the first and last word of a name, upper-cased; "?" for a blank name.
QString personInitials(const QString &name);
