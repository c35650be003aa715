/*
 * Fetches one page of the selling list and checks the answer in three steps: the call must succeed
 * with a body, the body must report success, and its content must be readable. The first step that
 * does not hold ends the call with a Failure carrying a text.
 */
#include "features/reports/data/repositories/selling_list_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "features/reports/data/datasources/selling_list_remote_data_source.h"
#include "features/reports/data/models/selling_list_model.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSellingListRepository, "reports.selling")

SellingListRepositoryImpl::SellingListRepositoryImpl(
    std::shared_ptr<SellingListRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Either<Failure, SellingListPage>>
SellingListRepositoryImpl::getSellingList(std::optional<QString> cursor, SellingListFilters filters,
                                          QString search)
{
    // The cursor is a page number written as text: "3" asks for page 3, while no cursor or text
    // that is no integer asks for page 1. Clamping before the cast keeps the value in int range
    // and turns "0" or "-5" into 1.
    const int page =
        cursor ? static_cast<int>(std::clamp<qint64>(Json::parseInteger(*cursor).value_or(1), 1,
                                                     std::numeric_limits<int>::max()))
               : 1;
    const std::shared_ptr<SellingListRemoteDataSource> remote = m_remote;
    auto call = remote->getSellingList(page, std::move(filters), std::move(search));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    const QString fallback = QStringLiteral("Failed to fetch selling list");
    using Answer = Either<Failure, SellingListPage>;
    if (!response.success() || !response.body())
        co_return Answer::left(Failure::server(ResponseFailures::read(response, fallback).message));
    const QJsonObject &body = *response.body();
    // Only the JSON boolean true passes; a missing member or the text "true" counts as a refusal.
    if (body.value(u"success") != QJsonValue(true))
        co_return Answer::left(Failure::server(Json::text(body.value(u"message"), fallback)));
    try {
        co_return Answer::right(SellingListModel::pageFromJson(body, page));
    } catch (const JsonTypeError &error) {
        qCWarning(lcSellingListRepository).noquote()
            << "[SellingList] unreadable answer:" << error.message();
        co_return Answer::left(
            Failure::server(AppLocalizations::tr(QStringLiteral("error_server"))));
    }
}
