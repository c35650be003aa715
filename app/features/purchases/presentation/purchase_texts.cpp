/*
 * Turns messages, thrown errors, amounts and ISO dates into display text, with a fallback for
 * empty input and for dates that do not parse.
 */
#include "features/purchases/presentation/purchase_texts.h"

#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"
#include "platform/state/cubit_base.h"

#include <QLocale>
#include <cmath>

namespace PurchaseTexts {

QString shownMessage(const QString &message)
{
    if (message.isEmpty())
        return AppLocalizations::tr(QStringLiteral("error_generic"));
    // The prefix alone decides: a text that starts with one of these is looked up as a key, and
    // other text passes through untranslated.
    for (const char *prefix : {"err_", "po_", "error_", "supplier_"}) {
        if (message.startsWith(QLatin1String(prefix)))
            return AppLocalizations::tr(message);
    }
    return message;
}

QString shownThrown(std::exception_ptr error)
{
    return shownMessage(actionErrorText(error, QString()));
}

QString money(double amount)
{
    // The amount is rounded to whole paise before the test: 1180.004 gives 118000, remainder 0, so
    // no paise; 1180.5 gives 118050, remainder 50, so paise are shown.
    const double paise = std::round(amount * 100);
    return formatPosCurrency(amount, std::fmod(paise, 100) != 0);
}

QString localDate(const QString &iso, const QString &pattern)
{
    if (iso.trimmed().isEmpty())
        return QStringLiteral("—");
    const std::optional<QDateTime> parsed = Json::parseIsoDateTime(iso.trimmed());
    if (!parsed)
        return iso;
    // The fixed English locale keeps month names in English whatever language is shown.
    return QLocale(QLocale::English).toString(ShopTime::local(*parsed), pattern);
}

} // namespace PurchaseTexts
