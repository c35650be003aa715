#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

// The platform's way of letting the user choose image files.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;

    // Up to `limit` chosen files (1: a single-file choice); none when the user cancelled.
    // Throws std::invalid_argument for a limit below 1 and std::runtime_error when no dialog
    // can be shown.
    virtual QCoro::Task<std::optional<QStringList>> pickImages(int limit) = 0;
};
