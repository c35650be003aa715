#pragma once

#include "catalogue/multipart_body.h"

#include <QString>
#include <optional>

class DemoStore;

namespace CatalogueRoutesDetail {
// Saves an uploaded image (JPEG, PNG, WebP or GIF) under the state folder's "uploads"; the
// stored path ("/uploads/<file>"), or none when the part is not an image or cannot be saved.
std::optional<QString> saveUpload(const DemoStore &store, const MultipartBody::Part &file);
} // namespace CatalogueRoutesDetail
