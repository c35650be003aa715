/*
 * Delays closing while the watched cart has sales on their way, up to a time limit. holdClose()
 * answers true to hold the close and starts the timer; the count reaching zero or the timer
 * running out then leads to release(), which emits closeNow. From then on holdClose() answers
 * false.
 */
#include "features/pos/presentation/screen/sale_close_guard.h"

#include "features/pos/presentation/cubits/pos_cart_cubit.h"

#include <QQmlEngine>

SaleCloseGuard::SaleCloseGuard(std::chrono::milliseconds longestWait, QObject *parent)
    : QObject(parent)
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(longestWait);
    connect(&m_limit, &QTimer::timeout, this, &SaleCloseGuard::release);
}

SaleCloseGuard &SaleCloseGuard::instance()
{
    static SaleCloseGuard guard(defaultLongestWait);
    return guard;
}

// For a default-constructible singleton the engine would build its own object, and QML would ask a
// guard that watches no cart.
static_assert(!std::is_default_constructible_v<SaleCloseGuard>,
              "the engine must take the process's guard from create()");

SaleCloseGuard *SaleCloseGuard::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine)
    Q_UNUSED(jsEngine)
    SaleCloseGuard *guard = &instance();
    // The guard is a static object, so the engine must not delete it.
    QQmlEngine::setObjectOwnership(guard, QQmlEngine::CppOwnership);
    return guard;
}

void SaleCloseGuard::watch(const std::shared_ptr<PosCartCubit> &cart)
{
    disconnect(m_watch);
    m_cart = cart;
    m_watch = connect(cart.get(), &PosCartCubit::salesOnTheirWayChanged, this,
                      &SaleCloseGuard::onSalesChanged);
}

bool SaleCloseGuard::holdClose()
{
    if (m_waiting)
        return true;
    if (m_closing || salesOnTheirWay() == 0)
        return false;
    m_waiting = true;
    m_limit.start();
    emit waitingChanged();
    return true;
}

int SaleCloseGuard::longestWaitSeconds() const
{
    // Rounded up: 1500 ms gives 2.
    return int(std::chrono::ceil<std::chrono::seconds>(m_limit.intervalAsDuration()).count());
}

int SaleCloseGuard::salesOnTheirWay() const
{
    const std::shared_ptr<PosCartCubit> cart = m_cart.lock();
    return cart ? cart->salesOnTheirWay() : 0;
}

void SaleCloseGuard::onSalesChanged()
{
    if (m_waiting && salesOnTheirWay() == 0)
        release();
}

void SaleCloseGuard::release()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    // Set before the signals, so a close attempted from a closeNow handler is let through.
    m_closing = true;
    m_limit.stop();
    emit waitingChanged();
    emit closeNow();
}
