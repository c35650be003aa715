/*
 * Runs a toast from request to removal. A request becomes a controller with its own timer, held as
 * the single current toast while a host view is attached. Time-out, the view or a newer toast ends
 * it through dismiss, which either removes it at once or waits for its card to play out. These
 * routes meet in cleanup, which clears the current toast, tells listeners and schedules the
 * deletion. The rest maps types, animations and message words to names, icons and colours.
 */
#include "core/widgets/app_snackbar.h"

#include "core/network/network_ui_hooks.h"
#include "core/theme/content_colours.h"

#include <QLoggingCategory>
#include <array>

namespace {
Q_LOGGING_CATEGORY(lcToast, "quillo.toast")

constexpr int snackbarOutgoingMs = 320;
// A card that is asked to play out but never reports the end (its window stopped drawing) is
// removed after this long, so a toast cannot stay on screen for good.
constexpr int snackbarPlayOutLimitMs = snackbarOutgoingMs + 680;

// Matches parts of words and is case-sensitive: "successfully" counts for "success", and callers
// lower-case the text first.
bool containsAnyWord(const QString &text, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words) {
        if (text.contains(QStringView(word)))
            return true;
    }
    return false;
}

struct SnackbarAnimationName
{
    AppSnackbarAnimation animation;
    const char16_t *name;
};

// Read in both directions, by animationName and animationFromName. An animation without a row here
// would get an empty name and could not be chosen by name.
constexpr std::array<SnackbarAnimationName, 5> snackbarAnimationNames{{
    {AppSnackbarAnimation::slideVertical, u"slideVertical"},
    {AppSnackbarAnimation::slideHorizontal, u"slideHorizontal"},
    {AppSnackbarAnimation::fade, u"fade"},
    {AppSnackbarAnimation::bounce, u"bounce"},
    {AppSnackbarAnimation::flip3D, u"flip3D"},
}};

AppSnackbarPalette paletteOf(const AppColors::ToastColours &colours, const QString &tintRole)
{
    // fromRgba keeps the alpha of the stored colour; the plain QColor constructor would drop it.
    return {QColor::fromRgba(colours.accent), QColor::fromRgba(colours.deep), tintRole};
}

AppSnackbarType snackbarTypeFor(NetworkToastType type)
{
    switch (type) {
    case NetworkToastType::success:
        return AppSnackbarType::success;
    case NetworkToastType::error:
        return AppSnackbarType::error;
    case NetworkToastType::warning:
        return AppSnackbarType::warning;
    case NetworkToastType::info:
        break;
    }
    return AppSnackbarType::info;
}
} // namespace

// --- AppSnackbarController ---------------------------------------------------------------------

AppSnackbarController::AppSnackbarController(const QString &message, AppSnackbarType type,
                                             const AppSnackbarOptions &options, QObject *parent)
    : QObject(parent)
    , m_message(message)
    , m_type(type)
    , m_options(options)
    , m_icon(AppSnackbar::iconFor(message, type))
{
    // Both timers are single-shot: the first starts the ending, the second forces it when the card
    // never reports back.
    m_dismissTimer.setSingleShot(true);
    connect(&m_dismissTimer, &QTimer::timeout, this, [this] { dismiss(true); });
    m_playOutLimit.setSingleShot(true);
    connect(&m_playOutLimit, &QTimer::timeout, this, &AppSnackbarController::cleanup);
}

void AppSnackbarController::start()
{
    // A negative duration counts as 0, which ends the toast as soon as the event loop runs again.
    m_dismissTimer.start(std::max(0, m_options.durationMs));
}

// Has three outcomes: nothing when done, removal at once, or a play-out that playOutFinished,
// detachCard or the limit timer completes later.
void AppSnackbarController::dismiss(bool animate)
{
    if (m_done)
        return;
    // A toast dismissed early must not have its time-out fire during the play-out.
    m_dismissTimer.stop();
    // Without a card nobody would report the end of a play-out. This test stands before the one
    // for a running play-out, so dismiss(false) also cuts short a toast that is already leaving.
    if (!animate || !m_hasCard) {
        cleanup();
        return;
    }
    // A repeated animated dismiss neither restarts the limit nor signals again.
    if (m_playingOut)
        return;
    m_playingOut = true;
    // The limit is 320 + 680 = 1000 ms, counted from the request to play out.
    m_playOutLimit.start(snackbarPlayOutLimitMs);
    emit playingOutChanged();
}

void AppSnackbarController::attachCard()
{
    // A finished controller lives on until its deferred deletion, so a card can still attach late;
    // it is then not counted.
    m_hasCard = !m_done;
}

void AppSnackbarController::detachCard()
{
    m_hasCard = false;
    // Losing the card before any play-out leaves the toast running; its time-out then removes it
    // without animation.
    if (m_playingOut)
        cleanup();
}

void AppSnackbarController::playOutFinished()
{
    // A report that comes before a play-out was requested is ignored.
    if (m_playingOut)
        cleanup();
}

void AppSnackbarController::cleanup()
{
    if (m_done)
        return;
    // Set before any signal goes out: listeners may call dismiss or detachCard in response, and
    // those calls must find the toast done instead of cleaning up twice.
    m_done = true;
    m_dismissTimer.stop();
    m_playOutLimit.stop();
    // Comes before finished, so listeners of that signal no longer find this toast as the current
    // one.
    AppSnackbar::instance().forget(this);
    emit finished();
    // Deferred because this can run inside a slot of the controller's own timer or a call from its
    // card; deleting at once would destroy an object still in use.
    deleteLater();
}

QString AppSnackbarController::typeName() const
{
    return AppSnackbar::typeName(m_type);
}

QString AppSnackbarController::incomingName() const
{
    return AppSnackbar::animationName(m_options.incoming);
}

QString AppSnackbarController::outgoingName() const
{
    return AppSnackbar::animationName(m_options.outgoing);
}

QString AppSnackbarController::positionName() const
{
    return m_options.position == AppSnackbarPosition::top ? QStringLiteral("top")
                                                          : QStringLiteral("bottom");
}

// --- AppSnackbar -------------------------------------------------------------------------------

AppSnackbar &AppSnackbar::instance()
{
    // Created on first use and never deleted, so the reference holds until the process ends.
    static AppSnackbar *snackbar = new AppSnackbar;
    return *snackbar;
}

void AppSnackbar::show(const QString &message, AppSnackbarType type,
                       const AppSnackbarOptions &options)
{
    instance().showToast(message, type, options);
}

void AppSnackbar::error(const QString &message)
{
    // Title and position are not named, so they keep the defaults of AppSnackbarOptions.
    show(message, AppSnackbarType::error,
         {.durationMs = 4000,
          .incoming = AppSnackbarAnimation::slideHorizontal,
          .outgoing = AppSnackbarAnimation::slideHorizontal});
}

void AppSnackbar::success(const QString &message, const QString &title,
                          AppSnackbarAnimation incoming, AppSnackbarAnimation outgoing,
                          AppSnackbarPosition position)
{
    show(message, AppSnackbarType::success,
         {.title = title,
          .durationMs = 3000,
          .incoming = incoming,
          .outgoing = outgoing,
          .position = position});
}

void AppSnackbar::showToast(const QString &message, AppSnackbarType type,
                            const AppSnackbarOptions &options)
{
    // Returns before touching the current toast, so a request without a host changes nothing.
    if (!hasHost())
        return;
    // The old toast goes without animation, and its cleanup clears m_current through forget.
    // Replacing a toast therefore signals currentChanged twice: once for none, once for the new
    // one.
    if (m_current)
        m_current->dismiss(false);
    // Resolved before the controller is built, since its icon, type name and colours follow from
    // the type it stores.
    if (type == AppSnackbarType::automatic)
        type = detectType(options.title, message);
    m_current = new AppSnackbarController(message, type, options, this);
    m_current->start();
    emit currentChanged();
}

void AppSnackbar::forget(AppSnackbarController *controller)
{
    // Only the current toast may clear the pointer; a late call from another controller must not
    // remove its successor.
    if (m_current != controller)
        return;
    m_current = nullptr;
    emit currentChanged();
}

void AppSnackbar::attachHost(QObject *host)
{
    m_host = host;
}

void AppSnackbar::detachHost(QObject *host)
{
    // When views swap, the new one may attach before the old one detaches. If A attaches, then B,
    // a detach from A leaves B as the host.
    if (m_host == host)
        m_host = nullptr;
}

AppSnackbarType AppSnackbar::detectType(const QString &title, const QString &message)
{
    // The space keeps the end of the title and the start of the message from forming a listed word
    // together.
    const QString text = (title + u' ' + message).toLower();
    // Tested first, so "Payment failed, draft saved" is an error although "saved" is a success
    // word.
    if (containsAnyWord(text, {u"error", u"failed", u"failure", u"invalid", u"denied",
                               u"unauthorized", u"wrong"}))
        return AppSnackbarType::error;
    if (containsAnyWord(text, {u"success", u"successful", u"completed", u"verified", u"saved",
                               u"created", u"welcome"}))
        return AppSnackbarType::success;
    return AppSnackbarType::info;
}

QString AppSnackbar::iconFor(const QString &message, AppSnackbarType type)
{
    const QString text = message.toLower();
    // Words of the message outrank the type: an error saying "Invalid OTP" gets verified_user, not
    // error. The type decides only when neither list matches.
    if (containsAnyWord(text, {u"otp", u"verify"}))
        return QStringLiteral("verified_user");
    if (containsAnyWord(text, {u"login", u"welcome"}))
        return QStringLiteral("login");
    switch (type) {
    case AppSnackbarType::success:
        return QStringLiteral("check_circle");
    case AppSnackbarType::error:
        return QStringLiteral("error");
    case AppSnackbarType::warning:
        return QStringLiteral("warning");
    case AppSnackbarType::info:
    case AppSnackbarType::automatic:
        break;
    }
    return QStringLiteral("info");
}

AppSnackbarPalette AppSnackbar::paletteFor(AppSnackbarType type)
{
    switch (type) {
    case AppSnackbarType::success:
        return paletteOf(AppColors::successToast, QStringLiteral("successSoft"));
    case AppSnackbarType::error:
        return paletteOf(AppColors::errorToast, QStringLiteral("surfaceMuted"));
    case AppSnackbarType::warning:
        return paletteOf(AppColors::warningToast, QStringLiteral("surfaceMuted"));
    case AppSnackbarType::info:
    // Reached when the type was not resolved beforehand; it shares the info colours.
    case AppSnackbarType::automatic:
        break;
    }
    return paletteOf(AppColors::infoToast, QStringLiteral("primarySoft"));
}

QString AppSnackbar::typeName(AppSnackbarType type)
{
    switch (type) {
    case AppSnackbarType::success:
        return QStringLiteral("success");
    case AppSnackbarType::error:
        return QStringLiteral("error");
    case AppSnackbarType::warning:
        return QStringLiteral("warning");
    case AppSnackbarType::info:
        return QStringLiteral("info");
    case AppSnackbarType::automatic:
        break;
    }
    return QStringLiteral("auto");
}

std::optional<AppSnackbarType> AppSnackbar::typeFromName(const QString &name)
{
    // Compares against typeName, so both directions use the same spelling. Case matters: "Error"
    // finds nothing, and the caller chooses the fallback.
    for (auto type : {AppSnackbarType::success, AppSnackbarType::error, AppSnackbarType::warning,
                      AppSnackbarType::info, AppSnackbarType::automatic}) {
        if (typeName(type) == name)
            return type;
    }
    return std::nullopt;
}

QString AppSnackbar::animationName(AppSnackbarAnimation animation)
{
    for (const auto &entry : snackbarAnimationNames) {
        if (entry.animation == animation)
            return QString::fromUtf16(entry.name);
    }
    return {};
}

std::optional<AppSnackbarAnimation> AppSnackbar::animationFromName(const QString &name)
{
    for (const auto &entry : snackbarAnimationNames) {
        if (name == QStringView(entry.name))
            return entry.animation;
    }
    return std::nullopt;
}

void toast(const QString &message, AppSnackbarType type)
{
    // AppSnackbar::show would drop the message silently here, so the host is checked first to
    // leave a trace in the log.
    if (!AppSnackbar::instance().hasHost()) {
        qCDebug(lcToast).noquote() << QStringLiteral("[Snackbar] Toast: ") + message;
        return;
    }
    AppSnackbar::show(message, type);
}

void showNetworkMessagesAsToasts()
{
    // The handler captures nothing and looks for the host at each message, so it can be installed
    // before any view attaches.
    NetworkUiHooks::setToastHandler([](const QString &message, NetworkToastType type) {
        toast(message, snackbarTypeFor(type));
    });
}
