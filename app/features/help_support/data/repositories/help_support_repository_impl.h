/*
 * Fills the help repository interface from a content source that is handed in, so the caller
 * chooses the source and its delay.
 */
#pragma once

#include "features/help_support/domain/repositories/help_support_repository.h"

#include <memory>

class HelpContentSource;

// The built-in help content, always answered.
class HelpSupportRepositoryImpl : public HelpSupportRepository
{
public:
    explicit HelpSupportRepositoryImpl(std::shared_ptr<HelpContentSource> content);

    QCoro::Task<Either<Failure, SupportContact>> getSupportContact() override;
    QCoro::Task<Either<Failure, QList<FaqItem>>> getFaqItems() override;
    QCoro::Task<Either<Failure, QList<UserGuide>>> getUserGuides() override;
    QCoro::Task<Either<Failure, QList<VideoTutorial>>> getVideoTutorials() override;
    QCoro::Task<Either<Failure, HelpAppInfo>> getAppInfo() override;

private:
    // Shared because a running call takes its own copy, which can outlive this object.
    std::shared_ptr<HelpContentSource> m_content;
};
