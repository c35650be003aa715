#pragma once

#include "core/widgets/app_snackbar.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Toasts for views: `AppSnackbar.show(message, "success", { title: ..., duration: 5000 })`.
// Types: "success", "error", "warning", "info", "auto". Options (all optional): title,
// duration (ms), incoming and outgoing ("slideVertical", "slideHorizontal", "fade", "bounce",
// "flip3D"), position ("top", "bottom").
class AppSnackbarQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppSnackbar)
    QML_SINGLETON
    // The toast on screen, or null; the ToastOverlay draws it.
    Q_PROPERTY(AppSnackbarController *current READ current NOTIFY currentChanged)

public:
    explicit AppSnackbarQml(QObject *parent = nullptr);

    Q_INVOKABLE void show(const QString &message, const QString &type = QStringLiteral("info"),
                          const QVariantMap &options = {});
    Q_INVOKABLE void error(const QString &message);
    // Options as for show; title, incoming, outgoing and position are taken.
    Q_INVOKABLE void success(const QString &message, const QVariantMap &options = {});

    // The colours of a type: { accent, deep, tintRole } (tintRole names a Theme colour).
    Q_INVOKABLE QVariantMap paletteFor(const QString &type) const;
    // The Material icon of a toast.
    Q_INVOKABLE QString iconFor(const QString &message, const QString &type) const;

    // The view that draws toasts.
    Q_INVOKABLE void attachHost(QObject *host);
    Q_INVOKABLE void detachHost(QObject *host);

    AppSnackbarController *current() const;

    // Options from a QML map over the defaults; unknown names keep the default.
    static AppSnackbarOptions optionsFrom(const QVariantMap &map,
                                          const AppSnackbarOptions &defaults = {});

signals:
    void currentChanged();
};
