/*
 * Serves the help screens' content from texts built into the program, behind the same kind of
 * awaitable calls a network source would have. Each get method takes its content from the matching
 * builtIn method and passes it to one shared coroutine, which waits for the set delay and then
 * answers. The three lists are made once, on first use, and kept until the program ends; the
 * support contact and the app details are put together anew for each call. Nothing here can be
 * looked up or changed at run time, so editing the content means editing the lists below.
 */
#include "features/help_support/data/datasources/help_content_source.h"

#include "core/config/app_config.h"
#include "core/theme/content_colours.h"
#include "help_support_build_settings.h"

#include <QCoro/QCoroTimer>

namespace {
// Takes the text as UTF-16 because some steps hold characters outside Latin-1, such as the long
// dash in "Confirm payment — your sale is complete!". The icon goes through Latin-1, so it must
// stay a plain ASCII name. Both are read up to their closing null and copied, so neither pointer
// is kept.
GuideStep helpGuideStep(int number, const char16_t *text, const char *icon, QRgb color)
{
    return GuideStep{.number = number,
                     .text = QString::fromUtf16(text),
                     .icon = QLatin1String(icon),
                     .color = color};
}

// Fills in what differs between the videos; the address is the same build setting for all of them.
// Duration and view count are ready texts such as "9:42" and "12.4k", so they cannot be summed or
// sorted as numbers without parsing.
VideoTutorial helpVideo(const char *id, const char16_t *title, const char16_t *description,
                        VideoTutorialCategory category, const char *duration, const char *viewCount,
                        QRgb accent, bool featured)
{
    // QStringLiteral needs a string literal, so the build setting must be defined with its quotes.
    // The other texts arrive as pointers, which is why they are converted at run time.
    return VideoTutorial{.id = QLatin1String(id),
                         .title = QString::fromUtf16(title),
                         .description = QString::fromUtf16(description),
                         .category = category,
                         .duration = QLatin1String(duration),
                         .viewCount = QLatin1String(viewCount),
                         .videoUrl = QStringLiteral(QUILLO_TUTORIAL_VIDEO_URL),
                         .accentColor = accent,
                         .isFeatured = featured};
}

// Answers `answer` after `delay`, as a network reply would come.
template <typename T> QCoro::Task<T> helpAnswerAfter(std::chrono::milliseconds delay, T answer)
{
    // With a delay of zero there is no suspension, and as a QCoro task starts at once, it is
    // already finished when the caller gets it. With a longer delay the caller's thread needs a
    // running Qt event loop, since the wait rests on a timer.
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    // The answer is a by-value parameter and so lives in the coroutine's own frame. Taken by
    // reference, a temporary such as the support contact would be gone by the time the wait ends.
    co_return answer;
}
} // namespace

// The delay applies alike to all five get methods; zero makes them answer without waiting.
HelpContentSource::HelpContentSource(std::chrono::milliseconds delay)
    : m_delay(delay)
{
}

// Not a coroutine itself: it builds the contact at once and returns the helper's task. The task
// holds its own copies of delay and answer, so it does not touch this object after the call
// returns.
QCoro::Task<SupportContact> HelpContentSource::getSupportContact()
{
    return helpAnswerAfter(m_delay, builtInSupportContact());
}

QCoro::Task<QList<FaqItem>> HelpContentSource::getFaqItems()
{
    // The built-in list comes back by reference, but the helper's template parameter is deduced as
    // a plain QList, so the task gets its own copy. QList shares its data until someone writes, so
    // this copies no entries, and a caller that changes its answer leaves the built-in list as it
    // was.
    return helpAnswerAfter(m_delay, builtInFaqItems());
}

QCoro::Task<QList<UserGuide>> HelpContentSource::getUserGuides()
{
    return helpAnswerAfter(m_delay, builtInUserGuides());
}

QCoro::Task<QList<VideoTutorial>> HelpContentSource::getVideoTutorials()
{
    return helpAnswerAfter(m_delay, builtInVideoTutorials());
}

QCoro::Task<HelpAppInfo> HelpContentSource::getAppInfo()
{
    return helpAnswerAfter(m_delay, builtInAppInfo());
}

// Returned by value and put together on each call, so the phone and email are read from AppConfig
// every time, while the display and website texts are fixed when the program is built.
SupportContact HelpContentSource::builtInSupportContact()
{
    // The number to dial and the number as displayed come from separate settings, and neither is
    // derived from the other; when the support number changes, check both.
    return SupportContact{.whatsappNumber = AppConfig::supportPhone(),
                          .phoneDisplay = QStringLiteral(QUILLO_SUPPORT_PHONE_DISPLAY),
                          .email = AppConfig::supportEmail(),
                          .websiteUrl = QStringLiteral(QUILLO_SUPPORT_WEBSITE_URL),
                          .websiteLabel = QStringLiteral(QUILLO_SUPPORT_WEBSITE_LABEL),
                          .responseTimeKey = QStringLiteral("under_2_hours")};
}

// These are fixed texts, not read from the running application, so the version and build given
// here change only when they are edited here.
HelpAppInfo HelpContentSource::builtInAppInfo()
{
    return HelpAppInfo{.appName = QStringLiteral("QUILLO"),
                       .version = QStringLiteral("2.0.0"),
                       .build = QStringLiteral("20250413")};
}

// The reference stays valid until the program ends, because the list is a static inside the
// function. C++ makes it on the first call, and exactly once even when several threads ask
// together.
const QList<FaqItem> &HelpContentSource::builtInFaqItems()
{
    // Each entry gives its id, question and answer by position, so their order must follow the
    // members of FaqItem. The compiler joins the pieces of a long answer with nothing between
    // them, so each piece but the last must end with its own space: "fill in product " followed by
    // "name, price". The ids run from "1" to "8"; give a new entry one that is not taken.
    static const QList<FaqItem> items = {
        {QStringLiteral("1"), QStringLiteral("How do I add a new product?"),
         QStringLiteral("Go to Products from the drawer menu, tap the + button, fill in product "
                        "name, price, category, and stock details, then save. Your product will "
                        "appear in the POS catalog immediately.")},
        {QStringLiteral("2"), QStringLiteral("How do I process a sale?"),
         QStringLiteral("Open the POS tab, search or browse products, tap to add items to cart, "
                        "select payment method, and confirm checkout. You can also hold orders or "
                        "mark them for delivery.")},
        {QStringLiteral("3"), QStringLiteral("Can I manage multiple shops?"),
         QStringLiteral("Yes. Go to Shops Management from the drawer to add, edit, and switch "
                        "between stores. Each shop has its own inventory, staff, and sales "
                        "reports.")},
        {QStringLiteral("4"), QStringLiteral("How does the Credit / Udhaar system work?"),
         QStringLiteral("When checking out, select Credit as the payment method and choose a "
                        "customer. The due amount is tracked on their profile. Collect payments "
                        "later from the Customers or Credit section.")},
        {QStringLiteral("5"), QStringLiteral("How do I generate an invoice?"),
         QStringLiteral("Every completed sale automatically creates an invoice. View all "
                        "invoices from the Invoices menu. Tap any invoice to see details, share, "
                        "or print.")},
        {QStringLiteral("6"), QStringLiteral("How do I backup my data?"),
         QStringLiteral("Your data syncs automatically when online. For manual backup, go to "
                        "Profile → Settings → Data & Backup. You can export sales, products, and "
                        "customer records.")},
        {QStringLiteral("7"), QStringLiteral("How do I set up or change my PIN?"),
         QStringLiteral("Go to Profile → Security → App PIN. Enter your current PIN, then set a "
                        "new 4-digit PIN. PIN lock activates after inactivity for added "
                        "security.")},
        {QStringLiteral("8"), QStringLiteral("How do I add staff members?"),
         QStringLiteral("From Profile → Staff Management, tap Add Staff. Enter name, role, and "
                        "permissions. Staff can log in with their phone number and assigned "
                        "PIN.")},
    };
    return items;
}

// Kept as a static made on first use, like the questions above. The texts are English literals
// that do not pass through the localization, and they name menus and buttons of the app, so a
// renamed screen needs its guide changed as well.
const QList<UserGuide> &HelpContentSource::builtInUserGuides()
{
    // Entries are filled by position: id, title, two numbers, icon, colour and the steps. The
    // second number equals the count of steps in each guide here: "first-sale" has 6 and six
    // steps, "add-product" has 4 and four. It is written by hand, not taken from the list, so
    // adding or removing a step means changing it too. The step numbers are also typed in and
    // start at 1 in each guide, so a step put in the middle means renumbering those after it.
    static const QList<UserGuide> guides = {
        {QStringLiteral("first-sale"),
         QStringLiteral("Make Your First Sale"),
         3,
         6,
         QStringLiteral("shopping_cart"),
         AppColors::brandIndigo,
         {helpGuideStep(1, u"Tap the POS tab at the bottom of the screen", "point_of_sale",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Search for a product or browse by category", "search",
                        AppColors::violet),
          helpGuideStep(3, u"Tap a product to add it to your cart", "add_circle", AppColors::teal),
          helpGuideStep(4, u"Review items in the cart bar and tap Checkout", "shopping_bag",
                        AppColors::amber),
          helpGuideStep(5, u"Select payment method (Cash, UPI, or Credit)", "payments",
                        AppColors::emerald),
          helpGuideStep(6, u"Confirm payment — your sale is complete!", "check_circle",
                        AppColors::success)}},
        {QStringLiteral("add-product"),
         QStringLiteral("Add a New Product"),
         2,
         4,
         QStringLiteral("inventory_2"),
         AppColors::teal,
         {helpGuideStep(1, u"Open Products from the navigation drawer", "menu",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Tap the + button in the top-right corner", "add", AppColors::violet),
          helpGuideStep(3, u"Fill in name, price, category, and stock quantity", "edit_note",
                        AppColors::teal),
          helpGuideStep(4, u"Save — the product is now available in POS", "save",
                        AppColors::success)}},
        {QStringLiteral("manage-customers"),
         QStringLiteral("Manage Customers & Credit"),
         4,
         5,
         QStringLiteral("people"),
         AppColors::violet,
         {helpGuideStep(1, u"Go to Customers from the drawer menu", "people",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Tap + to add a new customer with name and phone", "person_add",
                        AppColors::violet),
          helpGuideStep(3, u"At POS checkout, select Credit and pick the customer", "credit_card",
                        AppColors::amber),
          helpGuideStep(4, u"View outstanding balance on the customer profile",
                        "account_balance_wallet", AppColors::teal),
          helpGuideStep(5, u"Record partial or full payment from customer detail", "paid",
                        AppColors::success)}},
        {QStringLiteral("hold-orders"),
         QStringLiteral("Hold & Resume Orders"),
         2,
         4,
         QStringLiteral("pause_circle"),
         AppColors::amber,
         {helpGuideStep(1, u"Add items to cart as usual in the POS screen", "shopping_cart",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Tap Hold Order in the cart sheet", "pause", AppColors::amber),
          helpGuideStep(3, u"Access held orders from POS header or drawer", "list",
                        AppColors::violet),
          helpGuideStep(4, u"Tap Resume to restore the cart and complete checkout", "play_arrow",
                        AppColors::success)}},
        {QStringLiteral("delivery-orders"),
         QStringLiteral("Process Delivery Orders"),
         3,
         5,
         QStringLiteral("local_shipping"),
         AppColors::cyan,
         {helpGuideStep(1, u"At checkout, toggle Delivery Order on", "toggle_on",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Select or add a customer with delivery address", "location_on",
                        AppColors::violet),
          helpGuideStep(3, u"Complete payment — order moves to Delivery queue", "check",
                        AppColors::success),
          helpGuideStep(4, u"Track orders from Delivery Orders in the drawer", "delivery_dining",
                        AppColors::cyan),
          helpGuideStep(5, u"Mark as delivered when the order reaches the customer", "done_all",
                        AppColors::emerald)}},
        {QStringLiteral("invoices"),
         QStringLiteral("View & Share Invoices"),
         2,
         4,
         QStringLiteral("receipt_long"),
         AppColors::emerald,
         {helpGuideStep(1, u"Open Invoices from the navigation drawer", "receipt",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Search or filter by payment status", "filter_list", AppColors::violet),
          helpGuideStep(3, u"Tap an invoice to view full details", "visibility", AppColors::teal),
          helpGuideStep(4, u"Use Share to send via WhatsApp or email", "share",
                        AppColors::success)}},
        {QStringLiteral("multi-shop"),
         QStringLiteral("Set Up Multiple Shops"),
         3,
         4,
         QStringLiteral("storefront"),
         AppColors::deepIndigo,
         {helpGuideStep(1, u"Go to Shops Management from the drawer", "store",
                        AppColors::brandIndigo),
          helpGuideStep(2, u"Tap Add Shop and enter store details", "add_business",
                        AppColors::violet),
          helpGuideStep(3, u"Switch shops from the dashboard header dropdown", "swap_horiz",
                        AppColors::teal),
          helpGuideStep(4, u"Each shop maintains separate inventory and reports", "analytics",
                        AppColors::success)}},
    };
    return guides;
}

// Same lifetime as the other two lists. Because every entry is made by helpVideo(), a new member
// of VideoTutorial needs a change in that helper, and in this list only if its value differs
// between videos.
const QList<VideoTutorial> &HelpContentSource::builtInVideoTutorials()
{
    using Category = VideoTutorialCategory;
    // The order is that of the view counts, from "12.4k" down to "2.1k", but nothing here sorts
    // it, so a new video has to be put in its place by hand. The last argument marks a video as
    // featured, which is true for "v1" and "v2" alone. In a description split over lines, each
    // piece needs its own closing space, as in the questions above.
    static const QList<VideoTutorial> tutorials = {
        helpVideo("v1", u"Getting Started with QUILLO",
                  u"A complete walkthrough of the QUILLO dashboard, navigation, and key features "
                  u"to get your store running in minutes.",
                  Category::gettingStarted, "9:42", "12.4k", AppColors::violet, true),
        helpVideo("v2", u"POS Checkout Masterclass",
                  u"Learn fast checkout workflows, weighted products, discounts, and split "
                  u"payments for busy retail environments.",
                  Category::posAndSelling, "7:15", "8.2k", AppColors::teal, true),
        helpVideo("v3", u"Managing Your Product Catalog",
                  u"Add products, set categories, manage stock levels, and configure low-stock "
                  u"alerts.",
                  Category::inventory, "6:30", "5.1k", AppColors::brandIndigo, false),
        helpVideo("v4", u"Credit & Udhaar Management",
                  u"Set up customer credit accounts, track outstanding balances, and collect "
                  u"payments efficiently.",
                  Category::customers, "5:48", "4.7k", AppColors::amber, false),
        helpVideo("v5", u"Delivery Orders Workflow",
                  u"From order creation to delivery confirmation — manage your entire delivery "
                  u"pipeline.",
                  Category::posAndSelling, "4:55", "3.9k", AppColors::cyan, false),
        helpVideo("v6", u"Invoice Generation & Sharing",
                  u"Generate professional invoices, customize receipt templates, and share with "
                  u"customers.",
                  Category::reports, "4:20", "3.2k", AppColors::emerald, false),
        helpVideo("v7", u"Multi-Shop Setup Guide",
                  u"Configure multiple store locations, assign staff, and switch between shops "
                  u"seamlessly.",
                  Category::gettingStarted, "8:10", "2.8k", AppColors::deepIndigo, false),
        helpVideo("v8", u"Sales Reports & Analytics",
                  u"Understand your dashboard metrics, revenue trends, and top-selling products "
                  u"at a glance.",
                  Category::reports, "6:05", "2.1k", AppColors::pink, false),
    };
    return tutorials;
}
