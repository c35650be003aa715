/*
 * Shows a QML file dialog from C++ and waits for the user's choice in a coroutine. pickImages
 * finds a window and its QML engine, builds the dialog from the source text below, opens it and
 * suspends until ImageDialogOutcome reports that it was accepted or rejected. A rejected dialog
 * gives nullopt, while an accepted one gives a list of paths. The outcome object and the dialog
 * live in the coroutine's frame, so they last through the wait.
 */
#include "core/services/quick_dialog_image_picker.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace image_picker_detail {
QQuickWindow *applicationWindow()
{
    // The focused window wins, so the dialog opens over the one in use. Without a focused Quick
    // window, the first top-level one that has a QML engine serves.
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && qmlEngine(quick))
            return quick;
    }
    return nullptr;
}

const char imageDialogSource[] = R"QML(
import QtQuick
import QtQuick.Dialogs
FileDialog {
    objectName: "imagePickerDialog"
    title: "Select images"
    nameFilters: ["Images (*.jpg *.jpeg *.png *.webp *.bmp *.gif)", "All files (*)"]
}
)QML";
} // namespace image_picker_detail

void ImageDialogOutcome::accept()
{
    // Set before the signal, because the waiting coroutine reads the flag once finished() resumes
    // it.
    m_accepted = true;
    emit finished();
}

void ImageDialogOutcome::reject()
{
    m_accepted = false;
    emit finished();
}

QCoro::Task<std::optional<QStringList>> QuickDialogImagePicker::pickImages(int limit)
{
    // In a coroutine, this and the later exceptions reach the caller when it awaits the task, not
    // at the call itself.
    if (limit < 1)
        throw std::invalid_argument("the image limit must be at least 1");
    QQuickWindow *window = image_picker_detail::applicationWindow();
    QQmlEngine *engine = window ? qmlEngine(window) : nullptr;
    if (!engine)
        throw std::runtime_error("no application window to show the file dialog over");

    QQmlComponent component(engine);
    component.setData(image_picker_detail::imageDialogSource, QUrl());
    // Creation is split in two so that the parent window and file mode are set before
    // completeCreate() finishes the dialog.
    std::unique_ptr<QObject> dialog(component.beginCreate(engine->rootContext()));
    if (!dialog)
        throw std::runtime_error(component.errorString().toStdString());
    // The variant must hold a QWindow pointer, the type of the dialog's property, hence the cast.
    dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow *>(window)));
    // FileDialog.OpenFile is 0, OpenFiles 1.
    dialog->setProperty("fileMode", limit == 1 ? 0 : 1);
    component.completeCreate();

    ImageDialogOutcome outcome;
    // The dialog is known here just as a QObject, so its signals and open() are reached by name at
    // run time.
    QObject::connect(dialog.get(), SIGNAL(accepted()), &outcome, SLOT(accept()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &outcome, SLOT(reject()));
    const QPointer<QObject> guardedDialog(dialog.get());
    QMetaObject::invokeMethod(dialog.get(), "open");
    co_await qCoro(&outcome, &ImageDialogOutcome::finished);
    if (!guardedDialog)
        throw std::runtime_error("the file dialog went away");
    if (!outcome.isAccepted())
        co_return std::nullopt;
    QStringList paths;
    const QList<QUrl> urls = dialog->property("selectedFiles").value<QList<QUrl>>();
    // The dialog knows one file or many but not the limit, so surplus choices are dropped here,
    // keeping the first ones.
    for (const QUrl &url : urls) {
        if (paths.size() >= limit)
            break;
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    co_return paths;
}
