#include "features/pos/presentation/screen/held_orders_screen.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/router/dashboard_tabs.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/presentation/cubits/held_orders_cubit.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "platform/async/detach.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

QString heldValueShortText(double value)
{
    const QString rupee = QStringLiteral("₹");
    if (value >= 100000)
        return rupee + QString::number(value / 100000, 'f', 1) + QLatin1Char('L');
    if (value >= 1000)
        return rupee + QString::number(value / 1000, 'f', 1) + QLatin1Char('K');
    return rupee + QString::number(value, 'f', 0);
}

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
    detach(m_cubit->loadInitialData());
}

HeldOrdersScreen::~HeldOrdersScreen()
{
    m_cubit->close();
}

void HeldOrdersScreen::onState()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString language = AppLanguage::currentCode();
    QList<HeldOrderRow> rows;
    for (const HeldOrder &order : m_cubit->filteredOrders())
        rows.append({order, order.relativeHeldTime(now, language)});
    m_rows->setRows(std::move(rows));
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

void HeldOrdersScreen::resume(const QString &orderId)
{
    if (!m_cart->state().isEmpty()) {
        emit replaceCartAsked(orderId);
        return;
    }
    detach(resumeAsync(orderId, false));
}

void HeldOrdersScreen::replaceCart(const QString &orderId)
{
    detach(resumeAsync(orderId, true));
}

QCoro::Task<void> HeldOrdersScreen::resumeAsync(QString orderId, bool holdCurrentFirst)
{
    const QPointer<HeldOrdersScreen> self(this);
    const auto cart = m_cart;
    if (holdCurrentFirst) {
        co_await cart->holdOrder();
        if (!self || !cart->state().isEmpty())
            co_return;
    }
    // The cart outlives this screen: the resume goes on when the screen closes meanwhile.
    auto resuming =
        m_cubit->resumeOrder([cart, orderId] { return cart->resumeHeldOrder(orderId); });
    const bool resumed = co_await std::move(resuming);
    co_await cart->refreshOrderCounts();
    if (!self || !resumed)
        co_return;
    DashboardTabs::goToTab();
    // Once the sale tab had its chance to open the cart itself, the message says it is back.
    QTimer::singleShot(50, cart.get(), [cart] {
        if (cart->consumeExpandSheetOnVisit())
            SaleNotices::instance().succeed(
                AppLocalizations::tr(QStringLiteral("pos_order_resumed")));
    });
}

void HeldOrdersScreen::deleteOrder(const QString &orderId)
{
    detach(deleteAsync(orderId));
}

QCoro::Task<void> HeldOrdersScreen::deleteAsync(QString orderId)
{
    const QPointer<HeldOrdersScreen> self(this);
    const auto cart = m_cart;
    co_await m_cubit->deleteOrder(orderId);
    co_await cart->refreshOrderCounts();
    if (self && m_cubit->state().rows.isEmpty() && !m_cubit->error())
        DashboardTabs::goToTab();
}

bool HeldOrdersScreen::hasSummary() const
{
    return m_cubit->state().summary.has_value();
}

int HeldOrdersScreen::orderCount() const
{
    const HeldOrdersState &state = m_cubit->state();
    return state.summary ? state.summary->orderCount : int(state.rows.size());
}

int HeldOrdersScreen::itemCount() const
{
    const auto &summary = m_cubit->state().summary;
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
