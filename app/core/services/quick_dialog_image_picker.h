#pragma once

#include "core/services/image_picker.h"

#include <QObject>

// Picks images with Qt Quick's file dialog (the desktop's native dialog where the platform has
// one, Qt's own otherwise) over the application's window, without Qt Widgets.
class QuickDialogImagePicker : public ImagePicker
{
public:
    QCoro::Task<std::optional<QStringList>> pickImages(int limit) override;

    static QString dialogObjectName() { return QStringLiteral("imagePickerDialog"); }
};

// Turns the dialog's accepted/rejected into one signal to wait for.
class ImageDialogOutcome : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    bool isAccepted() const { return m_accepted; }

public slots:
    void accept();
    void reject();

signals:
    void finished();

private:
    bool m_accepted = false;
};
