#pragma once

#include <QString>
#include <functional>

enum class NetworkToastType { success, error, warning, info };

// What the REST client's interceptors show: toasts (offline, server errors, lost shop access,
// expired session) and the hiding of the global loading overlay. The UI installs the real
// handlers at start-up; until then a toast is only logged and hiding the overlay does nothing.
class NetworkUiHooks
{
public:
    using ToastHandler = std::function<void(const QString &message, NetworkToastType type)>;
    using OverlayHandler = std::function<void()>;

    static void setToastHandler(ToastHandler handler);
    static void setHideLoadingOverlayHandler(OverlayHandler handler);

    static void toast(const QString &message, NetworkToastType type);
    static void hideLoadingOverlay();
};
