#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The kind of a toast. `automatic` (written "auto" in QML) picks success, error or info from
// the words of the title and message.
enum class AppSnackbarType { success, error, warning, info, automatic };
enum class AppSnackbarPosition { top, bottom };
// How a toast comes in and goes out.
enum class AppSnackbarAnimation { slideVertical, slideHorizontal, fade, bounce, flip3D };

struct AppSnackbarOptions
{
    QString title; // shown above the message unless blank
    int durationMs = 3000;
    AppSnackbarAnimation incoming = AppSnackbarAnimation::slideVertical;
    AppSnackbarAnimation outgoing = AppSnackbarAnimation::fade;
    AppSnackbarPosition position = AppSnackbarPosition::bottom;
};

// The colours of one toast type: the main colour, a darker shade for the title and close icon,
// and the palette colour the card's background fades into.
struct AppSnackbarPalette
{
    QColor accent;
    QColor deep;
    QString tintRole; // a field name of AppColorScheme
};

// One toast, from show to removal. The card that draws it reads these properties, reports that
// it exists (attachCard/detachCard) and, once asked to play out, reports the end (playOutFinished).
class AppSnackbarController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString type READ typeName CONSTANT)         // "success", "error", "warning", "info"
    Q_PROPERTY(QString icon READ icon CONSTANT)             // a Material icon name
    Q_PROPERTY(int duration READ durationMs CONSTANT)       // milliseconds
    Q_PROPERTY(QString incoming READ incomingName CONSTANT) // "slideVertical", ... "flip3D"
    Q_PROPERTY(QString outgoing READ outgoingName CONSTANT)
    Q_PROPERTY(QString position READ positionName CONSTANT) // "top" or "bottom"
    Q_PROPERTY(bool playingOut READ playingOut NOTIFY playingOutChanged)
    Q_PROPERTY(bool done READ isDone NOTIFY finished)

public:
    // Ends the toast: with animate, the card plays out first (when it is drawn); does nothing
    // once the toast is done.
    Q_INVOKABLE void dismiss(bool animate = true);
    Q_INVOKABLE void attachCard();
    // The card left the screen: a play-out in progress ends here.
    Q_INVOKABLE void detachCard();
    Q_INVOKABLE void playOutFinished();

    QString message() const { return m_message; }
    QString title() const { return m_options.title; }
    AppSnackbarType type() const { return m_type; }
    QString typeName() const;
    QString icon() const { return m_icon; }
    int durationMs() const { return m_options.durationMs; }
    const AppSnackbarOptions &options() const { return m_options; }
    QString incomingName() const;
    QString outgoingName() const;
    QString positionName() const;
    bool playingOut() const { return m_playingOut; }
    bool isDone() const { return m_done; }
    bool hasCard() const { return m_hasCard; }

signals:
    void playingOutChanged();
    // Emitted once, when the toast has been removed.
    void finished();

private:
    friend class AppSnackbar;
    AppSnackbarController(const QString &message, AppSnackbarType type,
                          const AppSnackbarOptions &options, QObject *parent);
    void start();
    void cleanup();

    QString m_message;
    AppSnackbarType m_type;
    AppSnackbarOptions m_options;
    QString m_icon;
    QTimer m_dismissTimer;
    QTimer m_playOutLimit;
    bool m_hasCard = false;
    bool m_playingOut = false;
    bool m_done = false;
};

// Transient messages: at most one toast is on screen, and a new one replaces the current one
// at once. Callable from any code on the UI thread; a toast is drawn by the view that attached
// itself as the host (the root view's ToastOverlay). Texts arrive already translated.
class AppSnackbar : public QObject
{
    Q_OBJECT

public:
    static AppSnackbar &instance();

    // Shows a toast; nothing is shown (and nothing reported) while no view hosts toasts.
    static void show(const QString &message, AppSnackbarType type,
                     const AppSnackbarOptions &options = {});
    // An error toast: 4 s, sliding in from the left and out to the right, at the bottom.
    static void error(const QString &message);
    // A success toast of 3 s; bounces in and fades out unless told otherwise.
    static void success(const QString &message, const QString &title = {},
                        AppSnackbarAnimation incoming = AppSnackbarAnimation::bounce,
                        AppSnackbarAnimation outgoing = AppSnackbarAnimation::fade,
                        AppSnackbarPosition position = AppSnackbarPosition::bottom);

    // The toast on screen, or null.
    AppSnackbarController *current() const { return m_current; }

    // The view that draws toasts; the last one attached wins.
    void attachHost(QObject *host);
    void detachHost(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }

    // Error words win over success words; anything else is info. Never warning.
    static AppSnackbarType detectType(const QString &title, const QString &message);
    // The Material icon for a message of a (detected) type.
    static QString iconFor(const QString &message, AppSnackbarType type);
    static AppSnackbarPalette paletteFor(AppSnackbarType type);

    static QString typeName(AppSnackbarType type);
    static std::optional<AppSnackbarType> typeFromName(const QString &name);
    static QString animationName(AppSnackbarAnimation animation);
    static std::optional<AppSnackbarAnimation> animationFromName(const QString &name);

signals:
    void currentChanged();

private:
    friend class AppSnackbarController;
    AppSnackbar() = default;
    void showToast(const QString &message, AppSnackbarType type, const AppSnackbarOptions &options);
    void forget(AppSnackbarController *controller);

    QPointer<QObject> m_host;
    QPointer<AppSnackbarController> m_current;
};

// A toast from code that has no view at hand (the REST client's interceptors, token refresh):
// the standard show options. Before any view hosts toasts only the debug line "Toast: <message>"
// is written.
void toast(const QString &message, AppSnackbarType type);

// The REST client's own messages (offline, server errors, lost access, an expired session) have
// no view behind them: from now on they reach the user as toasts.
void showNetworkMessagesAsToasts();
