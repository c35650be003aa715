/*
 * Checks the texts and menus of the dashboard navigation as plain functions, without a running
 * shell. Tables of inputs and expected strings cover initials, short amounts and short counts. The
 * menu tests flatten groups and entries into strings, so that one comparison covers headings,
 * members and order, and they tie each listed entry back to its tab index. The last test derives
 * the header's texts from a session state and shows when the signed-in user may appear there.
 */
#include "core/router/dashboard_tabs.h"
#include "core/session/auth_status_state.h"
#include "features/dashboard/presentation/navigation/dashboard_menu.h"
#include "features/dashboard/presentation/navigation/navigation_texts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Both strings are UTF-8 and are decoded with fromUtf8, since one case is written in Devanagari.
struct InitialsCase
{
    const char *name;
    const char *initials;
};

struct AmountTextCase
{
    double amount;
    const char *text;
};

struct CountCase
{
    qint64 count;
    const char *text;
};

// The shop name is optional so that a case can tell a missing name from an empty one. The shop id
// is the same in both.
UserSession navigationSession(QString name, UserRole role, std::optional<QString> shopName)
{
    return UserSession{.accessToken = QStringLiteral("a"),
                       .user = User{.id = QStringLiteral("7"),
                                    .name = std::move(name),
                                    .role = role,
                                    .shopId = QStringLiteral("1"),
                                    .shopName = std::move(shopName)}};
}

QStringList entryIds(const QList<DashboardMenuEntry> &entries)
{
    QStringList ids;
    for (const DashboardMenuEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// Turns each group into one line such as "nav_finance:CreditUdhaar,Invoices". A moved entry, a
// changed heading or a different group order then shows up as a plain string difference.
QStringList groupEntryIds(const QList<DashboardMenuGroup> &groups)
{
    QStringList ids;
    for (const DashboardMenuGroup &group : groups)
        ids.append(group.headingKey + QStringLiteral(":") + entryIds(group.entries).join(u','));
    return ids;
}

} // namespace

TEST(NavigationTexts, InitialsTakeTwoWordsFirstLettersOrOneWordsFirstTwo)
{
    // Blank names fall back to "U". Runs of spaces count as one gap, a third word is ignored, and
    // a single letter stands alone. In the Devanagari case the vowel signs after the first letters
    // are left out.
    const InitialsCase cases[] = {
        {"", "U"},
        {"   ", "U"},
        {"alpha", "AL"},
        {"a", "A"},
        {"alpha beta gamma", "AB"},
        {"  alpha   beta  ", "AB"},
        {"User", "US"},
        {"राम कुमार", "रक"},
        // Only spaces separate words.
        {"anna\tmaria", "AN"},
    };
    for (const InitialsCase &c : cases) {
        EXPECT_EQ(NavigationTexts::getInitials(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.initials))
            << c.name;
    }
}

TEST(NavigationTexts, AmountsSwitchUnitAtEachThresholdWithOneDecimal)
{
    // The unit is picked before rounding: 99'999 is still below one lakh, so it is 99.999
    // thousand, which rounds to 100.0 and loses its ".0" to give "₹100K". In the same way
    // 9'999'999 stays "₹100L". Past the last threshold the number simply grows: 123'456'789 is
    // 12.3456789 crore, shown as "₹12.3Cr".
    const AmountTextCase cases[] = {
        {0, "₹0"},
        {999.4, "₹999"},
        {999, "₹999"},
        {1'000, "₹1K"},
        {1'500, "₹1.5K"},
        {99'999, "₹100K"},
        {100'000, "₹1L"},
        {250'000, "₹2.5L"},
        {9'999'999, "₹100L"},
        {10'000'000, "₹1Cr"},
        {12'000'000, "₹1.2Cr"},
        {123'456'789, "₹12.3Cr"},
    };
    for (const AmountTextCase &c : cases) {
        EXPECT_EQ(NavigationTexts::compactAmount(c.amount), QString::fromUtf8(c.text)) << c.amount;
    }
}

TEST(NavigationTextsOutOfRange, WholeRupeesStopAtThe64BitEnd)
{
    // -1e19 lies below the smallest 64-bit integer, about -9.22e18, so the text stops at that
    // limit. A negative amount of this size is also written without a unit.
    EXPECT_EQ(NavigationTexts::compactAmount(-1e19), QStringLiteral("₹-9223372036854775808"));
}

TEST(NavigationTexts, CountsAboveAThousandShowThousandsWithOneDecimal)
{
    // 1'000 itself already switches to "K", and 1'060 is 1.06 thousand, rounded to "1.1K". No
    // larger unit exists for counts, so 999'999 becomes "1000K".
    const CountCase cases[] = {
        {0, "0"},      {999, "999"},      {1'000, "1K"},      {1'060, "1.1K"},
        {2'000, "2K"}, {12'345, "12.3K"}, {999'999, "1000K"},
    };
    for (const CountCase &c : cases)
        EXPECT_EQ(NavigationTexts::compactCount(c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST(DashboardMenuModel, EntryIdOfEveryTabAndClampedOutsideTheRange)
{
    // The position in this list is the tab index, 0 to 14. Inserting a tab in the middle shifts
    // every id after it.
    const QStringList ids = {
        "Dashboard",       "SellItems", "Products",        "Customers",         "Reports",
        "ProfileSettings", "Purchases", "DeliveryOrders",  "StockTransfer",     "StockReceived",
        "CreditUdhaar",    "Invoices",  "ShopsManagement", "SellersManagement", "HelpSupport",
    };
    for (int index = 0; index < ids.size(); ++index)
        EXPECT_EQ(DashboardMenu::entryIdForTab(index), ids.at(index)) << index;
    // Indexes outside the range take the nearest end: -1 gives the first tab, while 15, one past
    // the end, and 1000 both give the last.
    EXPECT_EQ(DashboardMenu::entryIdForTab(-1), QStringLiteral("Dashboard"));
    EXPECT_EQ(DashboardMenu::entryIdForTab(15), QStringLiteral("HelpSupport"));
    EXPECT_EQ(DashboardMenu::entryIdForTab(1000), QStringLiteral("HelpSupport"));
}

TEST(DashboardMenuModel, MenusListTheirEntriesInOrderAndOpenTheMatchingTab)
{
    // Customers and StockReceived have no entry in the drawer. The sidebar shows Customers among
    // its primary tabs, and its groups leave out the entries that those primary tabs already
    // offer.
    EXPECT_EQ(groupEntryIds(DashboardMenu::drawerGroups(UserRole::shopAdmin)),
              QStringList({"nav_overview:Dashboard",
                           "nav_sales_inventory:SellItems,Products,Purchases,DeliveryOrders,"
                           "StockTransfer",
                           "nav_finance:CreditUdhaar,Invoices",
                           "nav_management:Reports,ShopsManagement,SellersManagement",
                           "nav_support:HelpSupport,ProfileSettings"}));
    EXPECT_EQ(entryIds(DashboardMenu::sidebarPrimaryTabs()),
              QStringList({"Dashboard", "SellItems", "Products", "Customers", "ProfileSettings"}));
    EXPECT_EQ(groupEntryIds(DashboardMenu::sidebarGroups(UserRole::shopAdmin)),
              QStringList({"nav_sales_inventory:Purchases,DeliveryOrders,StockTransfer",
                           "nav_finance:CreditUdhaar,Invoices",
                           "nav_management:Reports,ShopsManagement,SellersManagement",
                           "nav_support:HelpSupport"}));

    // Every entry opens the tab whose id it carries; the sidebar shows no subtitles or badges.
    QList<DashboardMenuEntry> all = DashboardMenu::sidebarPrimaryTabs();
    for (const auto &groups : {DashboardMenu::drawerGroups(UserRole::shopAdmin),
                               DashboardMenu::sidebarGroups(UserRole::shopAdmin)}) {
        for (const DashboardMenuGroup &group : groups)
            all.append(group.entries);
    }
    // Goes from the entry's tab index back to an id, so an entry that points at a different tab
    // than its id says fails here.
    for (const DashboardMenuEntry &entry : all)
        EXPECT_EQ(DashboardMenu::entryIdForTab(entry.tabIndex), entry.id) << entry.id.toStdString();
    for (const DashboardMenuGroup &group : DashboardMenu::sidebarGroups(UserRole::shopAdmin)) {
        for (const DashboardMenuEntry &entry : group.entries) {
            EXPECT_TRUE(entry.subtitleKey.isEmpty() && entry.badgeKey.isEmpty())
                << entry.id.toStdString();
        }
    }
    // Group 1 is the sales group and its entry 0 is SellItems, as the order checked above shows.
    EXPECT_EQ(DashboardMenu::drawerGroups(UserRole::shopAdmin).at(1).entries.at(0).badgeKey,
              QStringLiteral("dash_sell_badge"));
    EXPECT_TRUE(DashboardMenu::signOutEntry().danger);
    // This id belongs to none of the tabs, so signing out has to be handled apart from switching
    // tabs.
    EXPECT_EQ(DashboardMenu::signOutEntry().id, QStringLiteral("SignOut"));
}

TEST(DashboardMenuModel, TheStaffAccountsAreOfferedToOwnersAndManagersOnly)
{
    // The service keeps the staff accounts for owners and managers: a seller's menus leave the
    // entry out and keep the rest of its group.
    const std::pair<UserRole, bool> cases[] = {
        {UserRole::shopAdmin, true}, {UserRole::shopManager, true}, {UserRole::seller, false}};
    for (const auto &[role, offered] : cases) {
        for (const auto &groups :
             {DashboardMenu::drawerGroups(role), DashboardMenu::sidebarGroups(role)}) {
            // Picks the flattened line of the management group by its heading. The size check
            // below makes first() valid and also shows that the group stays in the menu when it
            // loses an entry.
            const QStringList management =
                groupEntryIds(groups).filter(QStringLiteral("nav_management:"));
            ASSERT_EQ(management.size(), 1);
            EXPECT_EQ(management.first(),
                      offered ? QStringLiteral("nav_management:Reports,ShopsManagement,"
                                               "SellersManagement")
                              : QStringLiteral("nav_management:Reports,ShopsManagement"))
                << int(role);
        }
        // The rule can also be asked by tab index, and it has to agree with what the two menus
        // list for the same role.
        EXPECT_EQ(DashboardMenu::offers(role, DashboardTabs::sellersManagement), offered);
    }
}

TEST(DashboardHeaderTextsRule, UserCountsOnlyWhileSignedInAndUnlocked)
{
    // The same owner is used signed in and locked, so the difference between those two cases comes
    // from the state alone.
    const UserSession owner = navigationSession(QStringLiteral("Ravi Kumar"), UserRole::shopAdmin,
                                                QStringLiteral("Ravi Store"));
    const struct
    {
        const char *label;
        AuthStatusState session;
        DashboardHeaderTexts expected;
    } cases[] = {
        {"signed in",
         AuthStatusState::authenticated(owner),
         {QStringLiteral("Ravi Kumar"), QStringLiteral("RK"), QStringLiteral("shopAdmin"),
          QStringLiteral("Ravi Store")}},
        {"locked",
         AuthStatusState::locked(owner),
         {QStringLiteral("User"), QStringLiteral("US"), {}, {}}},
        {"signed out",
         AuthStatusState::unauthenticated(),
         {QStringLiteral("User"), QStringLiteral("US"), {}, {}}},
        {"loading",
         AuthStatusState::loading(),
         {QStringLiteral("User"), QStringLiteral("US"), {}, {}}},
        {"no name, empty shop name",
         AuthStatusState::authenticated(navigationSession({}, UserRole::deliveryBoy, QString())),
         {QStringLiteral("User"), QStringLiteral("US"), QStringLiteral("deliveryBoy"), {}}},
        {"manager without shop name",
         AuthStatusState::authenticated(
             navigationSession(QStringLiteral("Meera"), UserRole::shopManager, {})),
         {QStringLiteral("Meera"), QStringLiteral("ME"), QStringLiteral("shopManager"), {}}},
    };
    // A nameless user gets "User" first and the initials are taken from that, hence "US" and not
    // the "U" of an empty name. The role is still shown, and an empty shop name gives the same
    // result as a missing one.
    for (const auto &c : cases)
        EXPECT_EQ(DashboardHeaderTexts::fromSession(c.session), c.expected) << c.label;
}
