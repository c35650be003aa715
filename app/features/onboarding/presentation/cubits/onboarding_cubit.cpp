/*
 * Holds the fixed introduction pages, tracks the current page and completion, and computes the
 * colours for positions between pages. The list model, the page count and the colour lookups all
 * draw on one static page table. updatePage() and complete() emit new states, while nextPage()
 * only tells the view whether to move; the index changes once the view reports back through
 * updatePage().
 */
#include "features/onboarding/presentation/cubits/onboarding_cubit.h"

#include "core/storage/shared_pref.h"
#include "features/onboarding/presentation/cubits/onboarding_model.h"

#include <QtMath>
#include <algorithm>

namespace {
QColor blendOnboardingColors(const QColor &from, const QColor &to, double t)
{
    // Linear interpolation per channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
    const auto channel = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

template <typename Pick> QColor onboardingColorAt(double position, Pick pick)
{
    const QList<OnboardingModel> &pages = OnboardingModel::pages();
    const double last = double(pages.size() - 1);
    // Non-finite positions become 0 first, because NaN would not be brought into range by the
    // clamp and its conversion to int below would be undefined. Infinity therefore lands on the
    // first page, not the last. The clamp also relies on there being at least one page.
    const double p = std::clamp(std::isfinite(position) ? position : 0.0, 0.0, last);
    // With three pages, position 1.25 blends pages 1 and 2 with weight 0.25. At exactly 2 both
    // indexes are 2 and the weight is 0, so the last page's own colour comes out.
    const int lower = int(std::floor(p));
    const int upper = std::min(int(std::ceil(p)), int(last));
    return blendOnboardingColors(pick(pages.at(lower)), pick(pages.at(upper)), p - lower);
}
} // namespace

const QList<OnboardingModel> &OnboardingModel::pages()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Entries are filled by position, and each page takes its own element of
    // AppColors::onboardingPages, so a new page needs a colour entry as well.
    static const QList<OnboardingModel> models = {
        {QStringLiteral("Lightning Fast Billing"),
         QStringLiteral(
             "Process sales in seconds. Scan products, apply GST automatically, and accept cash, "
             "UPI or card - all from one elegant screen."),
         QStringLiteral("flash_on"),
         AppColors::onboardingPages[0],
         {QStringLiteral("Quick product search & scan"), QStringLiteral("GST auto-calculation"),
          QStringLiteral("Hold & resume orders"), QStringLiteral("Split payments")}},
        {QStringLiteral("Smart Business Insights"),
         QStringLiteral(
             "Know exactly how your business is performing. Track revenue, profit, and inventory "
             "trends with clear visual reports."),
         QStringLiteral("bar_chart"),
         AppColors::onboardingPages[1],
         {QStringLiteral("Daily/weekly/monthly reports"), QStringLiteral("Category-wise breakdown"),
          QStringLiteral("Top & least selling products"), QStringLiteral("Expense tracking")}},
        {QStringLiteral("Grow Customer Loyalty"),
         QStringLiteral(
             "Manage credit (Udhaar), track every order, and reward your best customers with "
             "points and referral bonuses."),
         QStringLiteral("group"),
         AppColors::onboardingPages[2],
         {QStringLiteral("Credit / Udhaar ledger"), QStringLiteral("Customer purchase history"),
          QStringLiteral("Loyalty points & tiers"), QStringLiteral("Referral rewards")}},
    };
    return models;
}

OnboardingCubit::OnboardingCubit(QObject *parent)
    : Cubit<OnboardingState>(OnboardingState{}, parent)
    , m_pages(new ListModel<OnboardingPageRow>(this))
{
    // The rows are set once here; page changes alter only the state, not this model.
    m_pages->setRows(OnboardingPageRow::all());
}

void OnboardingCubit::updatePage(int index)
{
    // An index outside the table is clamped: with three pages, -1 becomes 0 and 7 becomes 2.
    emitState(state().copyWith(std::clamp(index, 0, pageCount() - 1)));
}

bool OnboardingCubit::nextPage()
{
    // With three pages, indexes 0 and 1 answer true without touching the state; index 2 goes on to
    // complete().
    if (currentPage() < pageCount() - 1)
        return true;
    complete();
    return false;
}

void OnboardingCubit::complete()
{
    // The setting is written before the state is emitted, so listeners that react to completion
    // run after this call.
    SharedPref::setBool(QStringLiteral("onboarding_complete"), true);
    emitState(state().copyWith({}, true));
}

QColor OnboardingCubit::backgroundAt(double position, bool dark) const
{
    // The lambda selects which colour of a page is blended, so backgrounds and accents share the
    // same clamping and interpolation.
    return onboardingColorAt(position,
                             [dark](const OnboardingModel &m) { return m.backgroundColor(dark); });
}

QColor OnboardingCubit::accentAt(double position, bool dark) const
{
    return onboardingColorAt(position,
                             [dark](const OnboardingModel &m) { return m.accentColor(dark); });
}

QColor OnboardingCubit::outerCircleColor(int page, bool dark) const
{
    // value() gives a default-constructed model for an index outside the table, where at() would
    // assert, so a bad page from QML still yields a colour.
    return OnboardingModel::pages().value(page).outerCircleColor(dark);
}

QColor OnboardingCubit::accentColor(int page, bool dark) const
{
    return OnboardingModel::pages().value(page).accentColor(dark);
}

QString OnboardingCubit::buttonLabel() const
{
    return currentPage() == pageCount() - 1 ? QStringLiteral("Get Started")
                                            : QStringLiteral("Next");
}

QList<OnboardingPageRow> OnboardingPageRow::all()
{
    const QList<OnboardingModel> &models = OnboardingModel::pages();
    QList<OnboardingPageRow> rows;
    // Each row stores its own position and the total, so it can build its "of" text without access
    // to the list.
    for (qsizetype i = 0; i < models.size(); ++i)
        rows.append({.position = int(i), .count = int(models.size()), .page = models.at(i)});
    return rows;
}

QVariant OnboardingPageRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return page.title;
    case 1:
        return page.description;
    case 2:
        return page.icon;
    case 3:
        return page.features;
    case 4:
        // position counts from zero, so the second of three pages reads "2 of 3".
        return QStringLiteral("%1 of %2").arg(position + 1).arg(count);
    default:
        return {};
    }
}

int OnboardingCubit::pageCount() const
{
    // Taken from the table itself, so the clamp in updatePage(), the end test in nextPage() and
    // the button label follow when pages are added or removed.
    return int(OnboardingModel::pages().size());
}
