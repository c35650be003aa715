#pragma once

#include "features/products/domain/entities/product_analytics.h"

#include <QJsonObject>

// The analytics answer: "daily", "weekly" and "monthly", each with "metrics" and "chart".
class ProductAnalyticsModel
{
public:
    // The answer is unwrapped like a product detail first. Throws JsonTypeError when a period
    // or its metrics is missing or not an object, or a chart point is not an object.
    static ProductAnalytics fromJson(const QJsonObject &body);
};
