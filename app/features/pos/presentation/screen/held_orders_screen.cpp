/*
 * Backs the held orders view: it turns the state of HeldOrdersCubit into list rows and plain
 * properties, and passes the view's search, refresh, resume and delete on to it. State flows one
 * way, from the cubit through onState() into m_rows and then changed(). A resume or delete first
 * notes itself in m_asked, and the listener set up in the constructor hands its outcome to
 * onActionEnded(), which moves the seller to another tab where needed. The cart is shared and can
 * outlive the screen, so work that must finish holds the cart and not the screen.
 */
#include "features/pos/presentation/screen/held_orders_screen.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/router/dashboard_tabs.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/presentation/cubits/held_orders_cubit.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "platform/async/detach.h"

#include <QColor>
#include <QDateTime>
#include <QTimer>
#include <utility>

// The largest limit is tested first, because 150000 would also pass the test for thousands: it
// gives ₹1.5L, 2345 gives ₹2.3K and 640 gives ₹640.
QString heldValueShortText(double value)
{
    const QString rupee = QStringLiteral("₹");
    if (value >= 100000)
        return rupee + QString::number(value / 100000, 'f', 1) + QLatin1Char('L');
    if (value >= 1000)
        return rupee + QString::number(value / 1000, 'f', 1) + QLatin1Char('K');
    return rupee + QString::number(value, 'f', 0);
}

// The numbers are positions in roleNames(), so both must change together: 3 is "sizeKey", 6 is
// "timeText".
QVariant HeldOrderRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return order.id;
    case 1:
        return order.orderNumber;
    case 2:
        return order.displayIndex;
    case 3:
        return order.sizeTag == HeldOrderSize::large    ? QStringLiteral("pos_size_large")
               : order.sizeTag == HeldOrderSize::medium ? QStringLiteral("pos_size_medium")
                                                        : QStringLiteral("pos_size_small");
    case 4:
        return order.itemCount();
    case 5:
        return formatPosCurrency(order.total);
    case 6:
        // relativeTime was worked out when the row was built, so the age moves on only when
        // onState() builds the rows again.
        return order.formattedTime() + QStringLiteral(" • ") + relativeTime;
    case 7:
        return order.customerName;
    case 8:
        return order.customerPhone.value_or(QString());
    case 9:
        return order.customerInitials();
    case 10:
        return QColor::fromRgba(order.avatarColorValue);
    case 11:
        return order.itemsPreview();
    default:
        return {};
    }
}

HeldOrdersScreen::HeldOrdersScreen(QObject *parent)
    : HeldOrdersScreen(sl<PosCartCubit>(), std::make_unique<HeldOrdersCubit>(sl<PosRepository>()),
                       parent)
{
}

HeldOrdersScreen::HeldOrdersScreen(std::shared_ptr<PosCartCubit> cart,
                                   std::unique_ptr<HeldOrdersCubit> cubit, QObject *parent)
    : QObject(parent)
    , m_cart(std::move(cart))
    , m_cubit(std::move(cubit))
    , m_rows(new ListModel<HeldOrderRow>(this))
{
    connect(m_cubit.get(), &CubitBase::stateChanged, this, &HeldOrdersScreen::onState);
    // Each row's "held 5 min ago" is the text table's.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this, &HeldOrdersScreen::onState);
    // While nothing is asked, changes from loading or searching pass by. After a resume or delete
    // was asked, the first state that is not Loading counts as its outcome, so m_asked has to be
    // set before the cubit is called.
    m_cubit->listen(this, [this](const HeldOrdersState &state) {
        if (m_asked != Asked::nothing && state.actionStatus != ActionStatus::Loading)
            onActionEnded(state);
    });
    // Started last, so that the connections above already see the states the load brings.
    detach(m_cubit->loadInitialData());
}

HeldOrdersScreen::~HeldOrdersScreen()
{
    m_cubit->close();
}

void HeldOrdersScreen::onState()
{
    // One moment for the whole list, so that all rows are aged against the same clock.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString language = AppLanguage::currentCode();
    QList<HeldOrderRow> rows;
    for (const HeldOrder &order : m_cubit->filteredOrders())
        rows.append({order, order.relativeHeldTime(now, language)});
    m_rows->setRows(std::move(rows));
    // Told after the rows are in place, so a view that reads the list on this signal finds the new
    // one.
    emit changed();
}

void HeldOrdersScreen::setSearchQuery(const QString &query)
{
    m_cubit->setSearchQuery(query);
}

void HeldOrdersScreen::refresh()
{
    detach(m_cubit->refresh());
}

// A cart with lines is left untouched here; the resume then starts only from replaceCart().
void HeldOrdersScreen::resume(const QString &orderId)
{
    if (!m_cart->state().isEmpty()) {
        emit replaceCartAsked(orderId);
        return;
    }
    resumeAsync(orderId, false);
}

void HeldOrdersScreen::replaceCart(const QString &orderId)
{
    resumeAsync(orderId, true);
}

void HeldOrdersScreen::resumeAsync(QString orderId, bool holdCurrentFirst)
{
    // The cart outlives this screen: the resume goes on when the screen closes meanwhile, and
    // the header's counters follow it.
    const auto cart = m_cart;
    m_asked = Asked::resume;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda must
    // be kept until its task has ended.
    detach(m_cubit->resumeOrder([cart, orderId, holdCurrentFirst]() -> QCoro::Task<void> {
        if (holdCurrentFirst) {
            co_await cart->holdOrder();
            // Whether the hold worked is read from the cart: lines still in it mean it failed. The
            // throw then skips the resume, and the counters are refreshed before it because the
            // refresh at the end is skipped too.
            if (!cart->state().isEmpty()) {
                co_await cart->refreshOrderCounts();
                // The cart could not be parked: it stays as it is and the order stays held.
                throw ServerException(cart->state().holdErrorMessage);
            }
        }
        co_await cart->resumeHeldOrder(orderId);
        co_await cart->refreshOrderCounts();
    }));
}

void HeldOrdersScreen::deleteOrder(const QString &orderId)
{
    const auto cart = m_cart;
    m_asked = Asked::remove;
    // Captures the cart and not the screen, which may be gone when the counters are refreshed.
    detach(m_cubit->deleteOrder(orderId, [cart] { return cart->refreshOrderCounts(); }));
}

void HeldOrdersScreen::onActionEnded(const HeldOrdersState &state)
{
    // Cleared before anything else, so a further state change is not handled as a second outcome.
    const Asked asked = std::exchange(m_asked, Asked::nothing);
    if (state.actionStatus != ActionStatus::Success)
        return;
    // Leaves the screen once the last held order is deleted. An empty list that comes with a load
    // error does not count as that.
    if (asked == Asked::remove && state.rows.isEmpty() && !m_cubit->error())
        DashboardTabs::goToTab();
    if (asked != Asked::resume)
        return;
    DashboardTabs::goToTab();
    // Once the sale tab had its chance to open the cart itself, the message says it is back.
    const auto cart = m_cart;
    // The timer hangs on the cart and not on this screen, which the tab change may have closed by
    // then; the captured pointer keeps the cart alive until the timer fires.
    QTimer::singleShot(50, cart.get(), [cart] {
        if (cart->consumeExpandSheetOnVisit())
            SaleNotices::instance().succeed(
                AppLocalizations::tr(QStringLiteral("pos_order_resumed")));
    });
}

bool HeldOrdersScreen::hasSummary() const
{
    return m_cubit->state().summary.has_value();
}

int HeldOrdersScreen::orderCount() const
{
    const HeldOrdersState &state = m_cubit->state();
    // Without a summary the loaded rows are counted instead.
    return state.summary ? state.summary->orderCount : int(state.rows.size());
}

int HeldOrdersScreen::itemCount() const
{
    const auto &summary = m_cubit->state().summary;
    // Zero also stands for a summary that is not there; hasSummary() tells the two apart.
    return summary ? summary->itemCount : 0;
}

QString HeldOrdersScreen::valueText() const
{
    const auto &summary = m_cubit->state().summary;
    return summary ? heldValueShortText(summary->totalValue) : QStringLiteral("--");
}

ListBody::Value HeldOrdersScreen::body() const
{
    return m_cubit->shownBody();
}

QString HeldOrdersScreen::errorMessage() const
{
    return m_cubit->state().paging.error.value_or(QString());
}

int HeldOrdersScreen::failuresOverRows() const
{
    return m_cubit->failuresOverRows();
}

ActionStatus::Value HeldOrdersScreen::actionStatus() const
{
    return m_cubit->state().actionStatus;
}

QString HeldOrdersScreen::actionErrorMessage() const
{
    return m_cubit->state().actionErrorMessage;
}
