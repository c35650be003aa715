#pragma once

#include "features/help_support/domain/repositories/help_support_repository.h"

#include <memory>

class HelpSupportRemoteDataSource;

// Forwards every call to the data source unchanged.
class HelpSupportRepositoryImpl : public HelpSupportRepository
{
public:
    explicit HelpSupportRepositoryImpl(std::shared_ptr<HelpSupportRemoteDataSource> remote);

    QCoro::Task<SupportContact> getSupportContact() override;
    QCoro::Task<QList<FaqItem>> getFaqItems() override;
    QCoro::Task<QList<UserGuide>> getUserGuides() override;
    QCoro::Task<QList<VideoTutorial>> getVideoTutorials() override;
    QCoro::Task<HelpAppInfo> getAppInfo() override;

private:
    std::shared_ptr<HelpSupportRemoteDataSource> m_remote;
};
