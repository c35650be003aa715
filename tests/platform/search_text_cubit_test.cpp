#include "platform/state/search_text_cubit.h"
#include "platform/testing/test_wait.h"

#include <QList>
#include <gtest/gtest.h>

TEST(SearchTextCubitTest, AppliesTheLastTextAfterThePause)
{
    SearchTextCubit search;
    QList<SearchTextState> seen;
    search.listen(&search, [&](const SearchTextState &state) { seen.append(state); });

    search.updateSearchQuery(QStringLiteral("ab"));
    search.updateSearchQuery(QStringLiteral("abc"));
    EXPECT_TRUE(search.state().isSearching);
    EXPECT_EQ(search.state().query, QString());
    ASSERT_TRUE(TestWait::until([&] { return search.state().query == "abc"; }));
    EXPECT_FALSE(search.state().isSearching);
    // One applied query, "abc": "ab" never was.
    for (const SearchTextState &state : seen)
        EXPECT_NE(state.query, QStringLiteral("ab"));

    // Spaces wait without the spinner, then apply as typed.
    search.updateSearchQuery(QStringLiteral("  "));
    EXPECT_FALSE(search.state().isSearching);
    ASSERT_TRUE(TestWait::until([&] { return search.state().query == "  "; }));

    // Clearing drops the pending text.
    search.updateSearchQuery(QStringLiteral("milk"));
    search.clearSearch();
    EXPECT_EQ(search.state(), SearchTextState());
    TestWait::quietWindow(SearchTextCubit::debounceMs);
    EXPECT_EQ(search.state().query, QString());

    // Enter applies the text at once; the pending one never arrives after it.
    search.updateSearchQuery(QStringLiteral("mil"));
    search.submit(QStringLiteral("8901719"));
    EXPECT_EQ(search.state(), (SearchTextState{.query = QStringLiteral("8901719")}));
    TestWait::quietWindow(SearchTextCubit::debounceMs);
    EXPECT_EQ(search.state().query, QStringLiteral("8901719"));
}
