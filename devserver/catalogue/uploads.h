#pragma once

#include "catalogue/multipart_body.h"

#include <QString>
#include <QStringList>
#include <optional>

class DemoStore;

// The images one request uploads (JPEG, PNG, WebP or GIF), saved under the state folder's
// "uploads" and served from "/uploads/<file>" with their type. A part is saved only when its
// bytes decode as the image type it declares, whole. The files go again when the batch ends
// without keep(): a request that is refused, or whose record is not saved, leaves nothing.
class UploadBatch
{
public:
    explicit UploadBatch(const DemoStore &store);
    ~UploadBatch();
    UploadBatch(const UploadBatch &) = delete;
    UploadBatch &operator=(const UploadBatch &) = delete;

    // The stored path ("/uploads/<file>"), or none when the part is no such image or cannot be
    // saved.
    std::optional<QString> save(const MultipartBody::Part &file);
    // The request's record names the saved files: they stay.
    void keep();

private:
    QString m_folder;
    QStringList m_saved; // file paths
    bool m_kept = false;
};
