#pragma once

#include "core/monitoring/api_breadcrumb.h"

#include <QList>
#include <optional>

// The last three REST exchanges, newest last, redacted. Crash uploads are never recorded.
class LastApiBreadcrumbStore
{
public:
    void record(const ApiBreadcrumb &breadcrumb);
    std::optional<ApiBreadcrumb> latest() const;
    QList<ApiBreadcrumb> all() const { return m_breadcrumbs; }

    static constexpr int capacity = 3;

private:
    QList<ApiBreadcrumb> m_breadcrumbs;
};
