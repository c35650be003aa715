#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ImagePicker;

// Several picked images: existing files in the order picked, or the text key of a failure.
struct MultiImagePickResult
{
    QStringList paths;
    std::optional<QString> errorKey;
    bool operator==(const MultiImagePickResult &) const = default;
};

// One picked image: a path (picked), an error key (failed) or neither (cancelled).
struct ImagePickResult
{
    std::optional<QString> path;
    std::optional<QString> errorKey;
    bool operator==(const ImagePickResult &) const = default;
};

// Lets the user choose image files for products, categories and the shop logo.
class ImagePickerService
{
public:
    explicit ImagePickerService(std::shared_ptr<ImagePicker> picker);

    QCoro::Task<MultiImagePickResult> pickMultipleFromGallery(int limit);
    QCoro::Task<ImagePickResult> pickFromGallery();

    static QString pickFailedKey() { return QStringLiteral("err_image_pick_failed"); }

private:
    std::shared_ptr<ImagePicker> m_picker;
};
