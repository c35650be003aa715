/*
 * Forwards toasts and overlay requests to two process-wide handler slots, which stay empty until a
 * setter fills them; setting again replaces the earlier handler.
 */
#include "core/network/network_ui_hooks.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNetworkUi, "network")

namespace {
NetworkUiHooks::ToastHandler &networkToastHandler()
{
    // Built on first use, so a setter or a toast can run at any point of start-up without
    // depending on static initialisation order.
    static NetworkUiHooks::ToastHandler handler;
    return handler;
}

NetworkUiHooks::OverlayHandler &networkOverlayHandler()
{
    static NetworkUiHooks::OverlayHandler handler;
    return handler;
}
} // namespace

void NetworkUiHooks::setToastHandler(ToastHandler handler)
{
    networkToastHandler() = std::move(handler);
}

void NetworkUiHooks::setHideLoadingOverlayHandler(OverlayHandler handler)
{
    networkOverlayHandler() = std::move(handler);
}

void NetworkUiHooks::toast(const QString &message, NetworkToastType type)
{
    if (const auto &handler = networkToastHandler()) {
        handler(message, type);
        return;
    }
    qCInfo(lcNetworkUi).noquote() << "[Toast]" << static_cast<int>(type) << message;
}

void NetworkUiHooks::hideLoadingOverlay()
{
    if (const auto &handler = networkOverlayHandler())
        handler();
}
