#pragma once

#include "platform/state/list_load.h"

#include <QString>
#include <optional>

// The page a paged list asks its service for. Pages count from 1; a service that pages by
// cursor reads `cursor`, the previous page's next cursor (none for the first page).
struct PageRequest
{
    int page = 1;
    std::optional<QString> cursor;

    bool operator==(const PageRequest &) const = default;
};

// Where the loading of a paged list stands, whatever its rows are. The transitions are the
// same for every list; PagedListing applies them.
struct PagingStatus
{
    bool isLoading = false;     // a first page loads: opening, a new query, a refresh
    bool isRefreshing = false;  // that first page was asked for as a refresh (a pull, a button)
    bool isLoadingMore = false; // the next page loads
    bool hasMore = false;       // the service has rows after the loaded ones
    int page = 0;               // the pages the rows hold
    std::optional<QString> nextCursor;
    std::optional<QString> error; // the last failed load's text, until the next load starts
    std::optional<int> total;     // the rows the service has in all, when it tells
    // The loads that failed while rows stayed shown, counted so that a view tells each once.
    int failuresOverRows = 0;

    // A first page starts; a next page that still loads will be dropped.
    PagingStatus loadingFirstPage(bool refresh) const;
    PagingStatus loadingNextPage() const;
    // The request for the page after the loaded ones.
    PageRequest nextRequest() const;
    // A page arrived: the first (the rows were replaced) or the next one (appended).
    PagingStatus answered(bool firstPage, bool more, std::optional<QString> cursor,
                          std::optional<int> total = std::nullopt) const;
    PagingStatus failed(QString message) const;
    // The load that runs, as the view shows it.
    ListLoad::Value loading() const;

    bool operator==(const PagingStatus &) const = default;
};
