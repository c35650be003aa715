#pragma once

#include "features/products/domain/entities/product_analytics.h"
#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The period the sales panel shows.
namespace ProductAnalyticsTab {
Q_NAMESPACE
QML_ELEMENT

enum Value { Daily, Weekly, Monthly };
Q_ENUM_NS(Value)
} // namespace ProductAnalyticsTab

// One product's sales analytics as loaded, and the period shown.
struct ProductAnalyticsState
{
    std::optional<ProductAnalytics> analytics;
    ActionStatus::Value status = ActionStatus::Initial; // of the last load
    std::optional<QString> errorMessage;
    ProductAnalyticsTab::Value activeTab = ProductAnalyticsTab::Daily;

    bool operator==(const ProductAnalyticsState &) const = default;
};
