#include "features/help_support/data/repositories/help_support_repository_impl.h"

#include "features/help_support/data/datasources/help_support_remote_data_source.h"

HelpSupportRepositoryImpl::HelpSupportRepositoryImpl(
    std::shared_ptr<HelpSupportRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

// The data source is held in a local across the await, so it outlives a repository dropped
// meanwhile.
QCoro::Task<SupportContact> HelpSupportRepositoryImpl::getSupportContact()
{
    const auto remote = m_remote;
    SupportContact contact = co_await remote->getSupportContact();
    co_return contact;
}

QCoro::Task<QList<FaqItem>> HelpSupportRepositoryImpl::getFaqItems()
{
    const auto remote = m_remote;
    QList<FaqItem> items = co_await remote->getFaqItems();
    co_return items;
}

QCoro::Task<QList<UserGuide>> HelpSupportRepositoryImpl::getUserGuides()
{
    const auto remote = m_remote;
    QList<UserGuide> guides = co_await remote->getUserGuides();
    co_return guides;
}

QCoro::Task<QList<VideoTutorial>> HelpSupportRepositoryImpl::getVideoTutorials()
{
    const auto remote = m_remote;
    QList<VideoTutorial> tutorials = co_await remote->getVideoTutorials();
    co_return tutorials;
}

QCoro::Task<HelpAppInfo> HelpSupportRepositoryImpl::getAppInfo()
{
    const auto remote = m_remote;
    HelpAppInfo info = co_await remote->getAppInfo();
    co_return info;
}
