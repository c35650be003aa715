#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// The categories screen: the shop's categories as last loaded with local changes applied, and
// whether a load or a write runs. The service lists every category in one page; the screen's
// search filters them on the device, so the list's query stays empty.
struct CategoryManagementState
{
    QString query;
    QList<ProductCategory> rows;
    QString rowsQuery;
    PagingStatus paging;
    // The last add, change or delete, its failure's text until the next write starts.
    ActionStatus::Value writeStatus = ActionStatus::Initial;
    QString writeErrorMessage;
    // The last delete asked for from the list.
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage;

    bool operator==(const CategoryManagementState &) const = default;
};

// One category card.
struct CategoryRow
{
    ProductCategory category;
    QString rowKey; // the id, with a count appended when the id was listed before

    QString key() const { return rowKey; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;

    bool operator==(const CategoryRow &) const = default;
};
