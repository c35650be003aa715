/*
 * Works out the paging state that follows each step of a load, as a new value that leaves the old
 * one untouched. Starting a load sets its flag and drops the last error; an answer or a failure
 * ends it.
 */
#include "platform/state/paging_status.h"

PagingStatus PagingStatus::loadingFirstPage(bool refresh) const
{
    PagingStatus next = *this;
    next.isLoading = true;
    next.isRefreshing = refresh;
    next.isLoadingMore = false;
    next.error.reset();
    return next;
}

PagingStatus PagingStatus::loadingNextPage() const
{
    PagingStatus next = *this;
    next.isLoadingMore = true;
    next.error.reset();
    return next;
}

PageRequest PagingStatus::nextRequest() const
{
    return {.page = page + 1, .cursor = nextCursor};
}

PagingStatus PagingStatus::answered(bool firstPage, bool more, std::optional<QString> cursor,
                                    std::optional<int> total) const
{
    // Fields not named here take their defaults, which clears the loading flags and the error.
    return {.hasMore = more,
            .page = firstPage ? 1 : page + 1,
            .nextCursor = std::move(cursor),
            .total = total,
            .failuresOverRows = failuresOverRows};
}

PagingStatus PagingStatus::failed(QString message) const
{
    // The page, cursor and hasMore stay, so after page 3 fails over two loaded pages,
    // nextRequest() asks for page 3 again.
    PagingStatus next = *this;
    next.isLoading = next.isRefreshing = next.isLoadingMore = false;
    next.error = std::move(message);
    return next;
}

ListLoad::Value PagingStatus::loading() const
{
    if (isLoadingMore)
        return ListLoad::NextPage;
    if (isLoading)
        return isRefreshing ? ListLoad::Refresh : ListLoad::FirstPage;
    return ListLoad::None;
}
