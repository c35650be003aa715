/*
 * Turns failures and shop ids into what the delivery screens need: a text to show, or a positive
 * number to send.
 */
#include "features/delivery/presentation/cubits/delivery_texts.h"

#include "core/localization/app_localizations.h"
#include "core/network/app_failure.h"
#include "core/network/failures.h"
#include "core/utils/json_reader.h"

QString deliveryFailureText(const std::exception_ptr &error, const QString &fallbackKey)
{
    const AppFailure failure = AppFailureMapper::from(error, fallbackKey);
    // A message of blanks alone counts as none; otherwise it is returned untrimmed.
    if (failure.message && !failure.message->trimmed().isEmpty())
        return *failure.message;
    return AppLocalizations::tr(failure.messageKey);
}

std::optional<qint64> deliveryShopId(const QString &shopId)
{
    const std::optional<qint64> id = Json::parseInteger(shopId.trimmed());
    // Zero and negative ids are refused too: " 12 " gives 12, "0" gives none.
    return id && *id > 0 ? id : std::nullopt;
}

qint64 deliveryShopIdOrThrow(const QString &shopId)
{
    const std::optional<qint64> id = deliveryShopId(shopId);
    if (!id)
        throw ServerException(AppLocalizations::tr(QStringLiteral("error_no_shop")));
    return *id;
}
