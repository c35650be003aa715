#include "features/invoices/domain/entities/shop_time.h"

#include <QTimeZone>

namespace ShopTime {

QDateTime local(const QDateTime &instant)
{
    static const QTimeZone india = [] {
        const QTimeZone named(QByteArrayLiteral("Asia/Kolkata"));
        // India keeps no daylight saving time: the fixed offset is the same clock.
        return named.isValid() ? named : QTimeZone(5 * 3600 + 30 * 60);
    }();
    return instant.toTimeZone(india);
}

} // namespace ShopTime
