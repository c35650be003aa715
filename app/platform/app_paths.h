#pragma once

#include <QString>

namespace AppPaths {
// The per-user folder of settings and other local files: <data>/<company>/<product>, or the
// folder named by QUILLO_DATA_DIR (scripts and tests use it to start from a clean slate).
QString dataDirectory();
// The preferences file inside it.
QString preferencesFile();
} // namespace AppPaths
