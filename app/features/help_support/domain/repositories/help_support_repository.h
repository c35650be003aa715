/*
 * Sets the contract between the help pages' state holders and whatever supplies their content. An
 * answer comes asynchronously as an Either, with a Failure on the left or the content on the
 * right, so callers check isLeft before they read the value.
 */
#pragma once

#include "core/network/failures.h"
#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/support_contact.h"
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>

// The help content: support contact, questions, guides, videos and the app's own info.
class HelpSupportRepository
{
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~HelpSupportRepository() = default;

    virtual QCoro::Task<Either<Failure, SupportContact>> getSupportContact() = 0;
    virtual QCoro::Task<Either<Failure, QList<FaqItem>>> getFaqItems() = 0;
    virtual QCoro::Task<Either<Failure, QList<UserGuide>>> getUserGuides() = 0;
    virtual QCoro::Task<Either<Failure, QList<VideoTutorial>>> getVideoTutorials() = 0;
    virtual QCoro::Task<Either<Failure, HelpAppInfo>> getAppInfo() = 0;
};
