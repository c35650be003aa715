#pragma once

#include "features/help_support/domain/repositories/help_support_repository.h"

#include <memory>

class HelpSupportRemoteDataSource;

// Forwards every call to the data source unchanged.
class HelpSupportRepositoryImpl : public HelpSupportRepository
{
public:
    explicit HelpSupportRepositoryImpl(std::shared_ptr<HelpSupportRemoteDataSource> remote);

    QCoro::Task<Either<Failure, SupportContact>> getSupportContact() override;
    QCoro::Task<Either<Failure, QList<FaqItem>>> getFaqItems() override;
    QCoro::Task<Either<Failure, QList<UserGuide>>> getUserGuides() override;
    QCoro::Task<Either<Failure, QList<VideoTutorial>>> getVideoTutorials() override;
    QCoro::Task<Either<Failure, HelpAppInfo>> getAppInfo() override;

private:
    std::shared_ptr<HelpSupportRemoteDataSource> m_remote;
};
