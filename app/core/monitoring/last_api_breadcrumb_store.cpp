#include "core/monitoring/last_api_breadcrumb_store.h"

#include "core/crash_reporting/log_redactor.h"

namespace breadcrumb_store_detail {
std::optional<QString> redactedText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return LogRedactor::redact(*text);
}
} // namespace breadcrumb_store_detail

void LastApiBreadcrumbStore::record(const ApiBreadcrumb &breadcrumb)
{
    using breadcrumb_store_detail::redactedText;
    if (breadcrumb.url.contains(u"/mobile-crashes"))
        return;
    // Whatever the caller passed, a stored breadcrumb holds no secret: the address (query
    // items such as a phone number or a one-time code) is masked like the bodies.
    ApiBreadcrumb kept = breadcrumb;
    kept.url = LogRedactor::redact(breadcrumb.url);
    kept.requestHeaders = redactedText(breadcrumb.requestHeaders);
    kept.requestBody = redactedText(breadcrumb.requestBody);
    kept.responseHeaders = redactedText(breadcrumb.responseHeaders);
    kept.responseBody = redactedText(breadcrumb.responseBody);
    m_breadcrumbs.append(kept);
    while (m_breadcrumbs.size() > capacity)
        m_breadcrumbs.removeFirst();
}

std::optional<ApiBreadcrumb> LastApiBreadcrumbStore::latest() const
{
    if (m_breadcrumbs.isEmpty())
        return std::nullopt;
    return m_breadcrumbs.last();
}
