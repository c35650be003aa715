#include "core/monitoring/last_api_breadcrumb_store.h"

void LastApiBreadcrumbStore::record(const ApiBreadcrumb &breadcrumb)
{
    if (breadcrumb.url.contains(u"/mobile-crashes"))
        return;
    m_breadcrumbs.append(breadcrumb);
    while (m_breadcrumbs.size() > capacity)
        m_breadcrumbs.removeFirst();
}

std::optional<ApiBreadcrumb> LastApiBreadcrumbStore::latest() const
{
    if (m_breadcrumbs.isEmpty())
        return std::nullopt;
    return m_breadcrumbs.last();
}
