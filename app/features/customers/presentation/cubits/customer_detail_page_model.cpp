/*
 * Turns the state of a customer details cubit into the texts, flags and chart rows a view shows.
 * start records the id and sets off the load; each state the cubit then publishes passes through
 * the listener made in the constructor, which refreshes the chart rows and signals the view. The
 * profile getters read the cubit's state afresh on each call and give an empty, false or zero
 * answer while there is no customer. The model itself keeps only the id, the selected bar, the
 * chart rows and the spend list last seen.
 */
#include "features/customers/presentation/cubits/customer_detail_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/utils/shop_time.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_details_cubit.h"
#include "features/customers/presentation/widgets/customer_currency_formatter.h"
#include "features/customers/presentation/widgets/customer_spend_trend.h"
#include "platform/async/detach.h"

#include <QLocale>
#include <cmath>

namespace customer_detail_detail {
// The English short name from the C locale, such as "Mar" for 3, is the input to the translation,
// so the device's own locale has no effect on it.
QString monthText(int month)
{
    return AppLocalizations::chartLabel(QLocale::c().monthName(month, QLocale::ShortFormat),
                                        AppLanguage::currentCode());
}

CustomerSpendTrend::Chart chartOf(const Customer &customer)
{
    return CustomerSpendTrend::chartOf(customer.monthlySpendTrend.value_or(QList<double>()),
                                       ShopTime::today());
}

QString barText(const CustomerSpendTrend::Bar &bar, const char *key)
{
    return AppLocalizations::trArgs(
        QString::fromLatin1(key),
        {{QStringLiteral("month"), monthText(bar.month)},
         {QStringLiteral("amount"),
          CustomerCurrencyFormatter::formatCustomerCurrency(bar.amount)}});
}
} // namespace customer_detail_detail

CustomerDetailPageModel::CustomerDetailPageModel(QObject *parent)
    : CustomerDetailPageModel(sl<CustomersRepository>(), parent)
{
}

CustomerDetailPageModel::CustomerDetailPageModel(std::shared_ptr<CustomersRepository> repository,
                                                 QObject *parent)
    : QObject(parent)
    , m_cubit(new CustomerDetailsCubit(std::move(repository), this))
    , m_chartBars(new ListModel<CustomerSpendBarRow>(this))
{
    m_cubit->listen(this, [this](const CustomerDetailsState &shown) {
        // A new spend list (every reload) clears the chart's selection.
        const auto trend = shown.customer ? shown.customer->monthlySpendTrend : std::nullopt;
        // Compared by value: a list with one month changed clears the selection, an equal one
        // leaves it. Without the reset, an index picked on the old bars would describe a new one.
        if (trend != m_shownTrend) {
            m_shownTrend = trend;
            m_selectedBar = -1;
            emit selectionChanged();
        }
        // The rows are set before the signal, so that a view answering it finds bars that match
        // the customer.
        m_chartBars->setRows(barRows());
        emit changed();
    });
    // The months of the chart's bars and the texts are shown text: built again in the language.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this, [this] {
        m_chartBars->setRows(barRows());
        // The getters build their texts on each read, so the signals are enough for them; the rows
        // hold finished text and need setRows. The selected index stays.
        emit changed();
        emit selectionChanged();
    });
    connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this, [this] {
        // An empty id means start has not run. During a deletion and after a successful one there
        // is no reload, as the customer is going or gone; after a failed one reloads go on.
        if (!m_id.isEmpty() && m_cubit->state().deleteStatus != ActionStatus::Loading &&
            m_cubit->state().deleteStatus != ActionStatus::Success)
            detach(m_cubit->loadCustomerDetails(m_id, false));
    });
}

CustomerDetailPageModel::~CustomerDetailPageModel()
{
    // The cubit is a child, deleted by QObject's destructor when this class's members are already
    // gone, so it is closed here while the listener's data still exists.
    m_cubit->close();
}

void CustomerDetailPageModel::start(const QString &id, const QVariant &customer)
{
    m_id = id;
    // A customer passed along counts only when its id matches: for id "7", a copy with id "7" is
    // shown at once and the load gets false; a copy with id "8", or none, is ignored and the load
    // gets true.
    const bool given = customer.canConvert<Customer>() && customer.value<Customer>().id == id;
    if (given)
        m_cubit->setInitialCustomer(customer.value<Customer>());
    detach(m_cubit->loadCustomerDetails(id, !given));
}

void CustomerDetailPageModel::deleteCustomer()
{
    if (hasCustomer())
        detach(m_cubit->deleteCustomer(customer()->id));
}

QVariantMap CustomerDetailPageModel::editExtra() const
{
    // The Customer travels inside a QVariant, the form in which AddCustomerCubit::edit takes it.
    return hasCustomer()
               ? QVariantMap{{QStringLiteral("customer"), QVariant::fromValue(*customer())}}
               : QVariantMap();
}

void CustomerDetailPageModel::selectBar(int index)
{
    // The bars are 0 to 5 and -1 means none. With 2 selected, 2 again gives -1, 4 gives 4, and 6
    // or -3 gives -1; selectedText relies on this range when it indexes the bars.
    m_selectedBar = index == m_selectedBar || index < 0 || index > 5 ? -1 : index;
    emit selectionChanged();
}

const std::optional<Customer> &CustomerDetailPageModel::customer() const
{
    return m_cubit->state().customer;
}

ActionStatus::Value CustomerDetailPageModel::loadStatus() const
{
    return m_cubit->state().loadStatus;
}

QString CustomerDetailPageModel::loadErrorMessage() const
{
    return m_cubit->state().loadErrorMessage;
}

ActionStatus::Value CustomerDetailPageModel::deleteStatus() const
{
    return m_cubit->state().deleteStatus;
}

QString CustomerDetailPageModel::deleteErrorMessage() const
{
    return m_cubit->state().deleteErrorMessage;
}

QString CustomerDetailPageModel::name() const
{
    return hasCustomer() ? customer()->name : QString();
}

QString CustomerDetailPageModel::phone() const
{
    return hasCustomer() ? customer()->phone : QString();
}

QString CustomerDetailPageModel::initials() const
{
    return hasCustomer() ? customer()->initials() : QString();
}

bool CustomerDetailPageModel::highValue() const
{
    return hasCustomer() && customer()->isHighValue();
}

// Only the month is translated; the order, the comma and the two-digit day are the same in each
// language. The date is not checked here, so callers test their optional first.
QString CustomerDetailPageModel::longDate(const QDate &date)
{
    return customer_detail_detail::monthText(date.month()) + u' ' +
           QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(", ") +
           QString::number(date.year());
}

QString CustomerDetailPageModel::memberSinceText() const
{
    if (!hasCustomer() || !customer()->memberSince)
        return {};
    return AppLocalizations::tr(QStringLiteral("member_since")) + QStringLiteral(": ") +
           longDate(ShopTime::date(*customer()->memberSince));
}

QString CustomerDetailPageModel::balanceText() const
{
    return hasCustomer() ? CustomerCurrencyFormatter::formatCustomerBalance(*customer())
                         : QString();
}

QString CustomerDetailPageModel::balanceStatus() const
{
    return hasCustomer() ? AppLocalizations::tr(
                               CustomerCurrencyFormatter::customerBalanceStatusKey(*customer()))
                         : QString();
}

QString CustomerDetailPageModel::balanceHint() const
{
    return hasCustomer() ? AppLocalizations::tr(
                               CustomerCurrencyFormatter::customerBalanceHintKey(*customer()))
                         : QString();
}

bool CustomerDetailPageModel::owes() const
{
    // Below 0 is a debt, the sign AddCustomerCubit gives an amount owed; 0 and an advance are not.
    return hasCustomer() && customer()->outstandingAmount < 0;
}

QString CustomerDetailPageModel::totalPurchases() const
{
    return hasCustomer()
               ? CustomerCurrencyFormatter::formatCustomerCurrency(customer()->totalLifetimeSpend)
               : QString();
}

QString CustomerDetailPageModel::amountPaid() const
{
    return hasCustomer() ? CustomerCurrencyFormatter::formatCustomerCurrency(customer()->totalPaid)
                         : QString();
}

QString CustomerDetailPageModel::totalOrders() const
{
    return hasCustomer() ? QString::number(customer()->totalOrders) : QString();
}

bool CustomerDetailPageModel::showProgress() const
{
    return hasCustomer() && customer()->totalLifetimeSpend > 0;
}

double CustomerDetailPageModel::progress() const
{
    return hasCustomer() ? customer()->paymentProgress() : 0;
}

QString CustomerDetailPageModel::email() const
{
    return hasCustomer() ? customer()->email.value_or(QString()) : QString();
}

QString CustomerDetailPageModel::address() const
{
    return hasCustomer() ? customer()->address.value_or(QString()) : QString();
}

QString CustomerDetailPageModel::lastOrderText() const
{
    return hasCustomer() && customer()->lastOrderDate
               ? longDate(ShopTime::date(*customer()->lastOrderDate))
               : QString();
}

QString CustomerDetailPageModel::notes() const
{
    return hasCustomer() ? customer()->notes.value_or(QString()) : QString();
}

bool CustomerDetailPageModel::chartShown() const
{
    // An absent list and an empty one both hide the chart. The chart methods below test this
    // before they dereference the customer.
    return hasCustomer() && customer()->monthlySpendTrend &&
           !customer()->monthlySpendTrend->isEmpty();
}

bool CustomerDetailPageModel::chartHasData() const
{
    return chartShown() && customer_detail_detail::chartOf(*customer()).hasData;
}

QList<CustomerSpendBarRow> CustomerDetailPageModel::barRows() const
{
    QList<CustomerSpendBarRow> rows;
    if (!chartShown())
        return rows;
    for (const CustomerSpendTrend::Bar &bar : customer_detail_detail::chartOf(*customer()).bars) {
        // The position is read before the append, so the first row gets 0. A month without spend
        // gets no amount text rather than a zero.
        rows.append(
            {.position = int(rows.size()),
             .month = customer_detail_detail::monthText(bar.month),
             .amountText = bar.amount > 0
                               ? CustomerCurrencyFormatter::formatCustomerChartCurrency(bar.amount)
                               : QString(),
             .barHeight = bar.height,
             .isPeak = bar.isPeak,
             .isCurrent = bar.isCurrent});
    }
    return rows;
}

QString CustomerDetailPageModel::selectedText() const
{
    if (m_selectedBar < 0 || !chartShown())
        return {};
    return customer_detail_detail::barText(
        customer_detail_detail::chartOf(*customer()).bars.at(m_selectedBar), "spend_trend_tooltip");
}

QString CustomerDetailPageModel::peakText() const
{
    if (!chartShown())
        return {};
    const CustomerSpendTrend::Chart chart = customer_detail_detail::chartOf(*customer());
    // showPeak stands in for a test of peakIndex: a chart that sets it must carry an index.
    if (!chart.showPeak)
        return {};
    return customer_detail_detail::barText(chart.bars.at(*chart.peakIndex),
                                           "spend_trend_peak_month");
}
