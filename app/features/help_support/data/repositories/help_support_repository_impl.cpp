#include "features/help_support/data/repositories/help_support_repository_impl.h"

#include "features/help_support/data/datasources/help_support_remote_data_source.h"
#include "platform/state/cubit_base.h"

HelpSupportRepositoryImpl::HelpSupportRepositoryImpl(
    std::shared_ptr<HelpSupportRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

namespace {
// Awaits a call of the data source (held in a local across the await, so it outlives a
// repository dropped meanwhile) and answers what it threw as a Failure.
template <typename T, typename Call>
QCoro::Task<Either<Failure, T>> helpContent(std::shared_ptr<HelpSupportRemoteDataSource> remote,
                                            Call call)
{
    try {
        T content = co_await call(*remote);
        co_return Either<Failure, T>::right(std::move(content));
    } catch (...) {
        co_return Either<Failure, T>::left(
            Failure::server(actionErrorText(std::current_exception())));
    }
}
} // namespace

QCoro::Task<Either<Failure, SupportContact>> HelpSupportRepositoryImpl::getSupportContact()
{
    return helpContent<SupportContact>(
        m_remote, [](HelpSupportRemoteDataSource &remote) { return remote.getSupportContact(); });
}

QCoro::Task<Either<Failure, QList<FaqItem>>> HelpSupportRepositoryImpl::getFaqItems()
{
    return helpContent<QList<FaqItem>>(
        m_remote, [](HelpSupportRemoteDataSource &remote) { return remote.getFaqItems(); });
}

QCoro::Task<Either<Failure, QList<UserGuide>>> HelpSupportRepositoryImpl::getUserGuides()
{
    return helpContent<QList<UserGuide>>(
        m_remote, [](HelpSupportRemoteDataSource &remote) { return remote.getUserGuides(); });
}

QCoro::Task<Either<Failure, QList<VideoTutorial>>> HelpSupportRepositoryImpl::getVideoTutorials()
{
    return helpContent<QList<VideoTutorial>>(
        m_remote, [](HelpSupportRemoteDataSource &remote) { return remote.getVideoTutorials(); });
}

QCoro::Task<Either<Failure, HelpAppInfo>> HelpSupportRepositoryImpl::getAppInfo()
{
    return helpContent<HelpAppInfo>(
        m_remote, [](HelpSupportRemoteDataSource &remote) { return remote.getAppInfo(); });
}
