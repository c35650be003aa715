/*
 * Builds the search and the listing of the credit accounts screen and turns the listing's state
 * into the texts shown for its figures. The search is made first, because the listing takes it in
 * its constructor. The model asks for no data until start() is called. The texts are not stored:
 * they are worked out from the listing's current state at each read, and figuresChanged tells QML
 * when to read them again.
 */
#include "features/credit/presentation/cubits/credit_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/credit/presentation/cubits/credit_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <cmath>

CreditPageModel::CreditPageModel(QObject *parent)
    : CreditPageModel(sl<CreditRepository>(), parent)
{
}

CreditPageModel::CreditPageModel(std::shared_ptr<CreditRepository> repository, QObject *parent)
    : QObject(parent)
    , m_search(new SearchTextCubit(this))
    , m_listing(new CreditListingCubit(m_search, std::move(repository), this))
{
    // One signal serves the three text properties, so a change in the listing's shown texts makes
    // QML read them all again.
    connect(m_listing, &CubitBase::shownTextsChanged, this, [this] { emit figuresChanged(); });
}

CreditPageModel::~CreditPageModel()
{
    // The listing works with the search, so it is closed first, while the search is still open.
    m_listing->close();
    m_search->close();
}

void CreditPageModel::start()
{
    // start() does not wait for the load to end; the result is seen through the listing's state.
    detach(m_listing->loadInitialData());
}

QString CreditPageModel::totalOutstandingText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? creditAmountText(summary->totalOutstandingBalance) : QStringLiteral("--");
}

QString CreditPageModel::customersWithDueText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? QString::number(summary->customersWithDue) : QStringLiteral("--");
}

QString CreditPageModel::shortTotal(double total)
{
    if (total < 1000)
        return creditAmountText(total);
    // Rounding to whole hundreds and then dividing by 10 leaves one decimal: 22,749 becomes 227
    // and then 22.7. There is no larger unit, so 1,250,000 shows as 1250.0 thousand.
    return QStringLiteral("₹") + QString::number(std::round(total / 100) / 10, 'f', 1) +
           AppLocalizations::tr(QStringLiteral("currency_suffix_k"));
}

QString CreditPageModel::subtitle() const
{
    const CreditListingState &shown = m_listing->state();
    qint64 count = 0;
    double total = 0;
    if (shown.summary) {
        count = shown.summary->customersWithDue;
        total = shown.summary->totalOutstandingBalance;
    } else {
        for (const CreditAccount &account : shown.rows) {
            // A negative balance is money owed and is subtracted to make the total positive: -500,
            // 200 and -250 give 2 customers and 750.
            if (account.outstandingAmount < 0) {
                ++count;
                total -= account.outstandingAmount;
            }
        }
    }
    return AppLocalizations::trArgs(QStringLiteral("credit_subtitle"),
                                    {{QStringLiteral("count"), QString::number(count)},
                                     {QStringLiteral("total"), shortTotal(total)}});
}
