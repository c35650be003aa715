/*
 * Wraps the platform's picker so that callers get results instead of exceptions.
 * pickMultipleFromGallery does the work and pickFromGallery narrows its answer to one path; a
 * cancelled choice comes back with neither a path nor an error key.
 */
#include "core/services/image_picker_service.h"

#include "core/services/image_picker.h"
#include "platform/async/uncaught_errors.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcImagePicker, "app.services.imagepicker")

ImagePickerService::ImagePickerService(std::shared_ptr<ImagePicker> picker)
    : m_picker(std::move(picker))
{
}

QCoro::Task<MultiImagePickResult> ImagePickerService::pickMultipleFromGallery(int limit)
{
    MultiImagePickResult result;
    try {
        // This copy keeps the picker alive while the dialog is open, even if the service is
        // destroyed meanwhile.
        const std::shared_ptr<ImagePicker> picker = m_picker;
        const std::optional<QStringList> picked = co_await picker->pickImages(limit);
        if (picked) {
            for (const QString &path : *picked) {
                // Entries that are not existing files are left out silently; if none remains, the
                // result looks like a cancelled choice.
                if (QFileInfo(path).isFile())
                    result.paths << path;
            }
        }
    } catch (...) {
        qCDebug(lcImagePicker).noquote() << QStringLiteral("Error picking from gallery: ") +
                                                UncaughtErrors::describe(std::current_exception());
        qCDebug(lcImagePicker).noquote()
            << QStringLiteral("Stacktrace: ") + UncaughtErrors::currentStackTrace();
        // Replaces the whole result, so an error key does not come together with paths.
        result = MultiImagePickResult{.paths = {}, .errorKey = pickFailedKey()};
    }
    co_return result;
}

QCoro::Task<ImagePickResult> ImagePickerService::pickFromGallery()
{
    const MultiImagePickResult picked = co_await pickMultipleFromGallery(1);
    ImagePickResult result;
    if (picked.errorKey)
        result.errorKey = picked.errorKey;
    else if (!picked.paths.isEmpty())
        result.path = picked.paths.first();
    co_return result;
}
