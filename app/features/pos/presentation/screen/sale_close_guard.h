#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class PosCartCubit;
class QJSEngine;
class QQmlEngine;

// Keeps the program from closing while a sale is on its way, so a close does not leave a sale
// possibly booked when its answer was about to come, nor a printed receipt still kept to be
// offered again: the close waits until no order is on its way and every booked sale's receipt is
// settled (printed and no longer kept, or kept), at most longestWait (the sale is stored as
// possibly booked, and its receipt as unprinted, either way), and the window says so meanwhile. Once it has said closeNow, every later close goes through:
// quitting closes the windows again, and a wait begun anew would outlast the longest wait.
// Views read it as `SaleCloseGuard`.
class SaleCloseGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(int longestWaitSeconds READ longestWaitSeconds CONSTANT)

public:
    static constexpr std::chrono::milliseconds defaultLongestWait{15000};

    // No default: a default-constructible singleton would have the engine build its own guard,
    // one that watches no cart, instead of asking create().
    explicit SaleCloseGuard(std::chrono::milliseconds longestWait, QObject *parent = nullptr);

    // The process's guard; the sale's registrations hand it the process's cart.
    static SaleCloseGuard &instance();
    // The engine's view of instance(); the engine does not own it.
    static SaleCloseGuard *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The cart whose sales a close waits for.
    void watch(const std::shared_ptr<PosCartCubit> &cart);

    // True when the close has to wait: closeNow() follows once no sale is on its way or the
    // longest wait is over. False when the program may close at once, or closeNow() was said.
    Q_INVOKABLE bool holdClose();

    bool waiting() const { return m_waiting; }
    int longestWaitSeconds() const;

signals:
    void waitingChanged();
    void closeNow();

private:
    int salesOnTheirWay() const;
    void onSalesChanged();
    void release();

    std::weak_ptr<PosCartCubit> m_cart;
    QMetaObject::Connection m_watch;
    QTimer m_limit;
    bool m_waiting = false;
    bool m_closing = false; // closeNow() was said
};
