#pragma once

#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/support_contact.h"
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"

#include <QCoro/QCoroTask>
#include <QList>

// The help content: support contact, questions, guides, videos and the app's own info.
class HelpSupportRepository
{
public:
    virtual ~HelpSupportRepository() = default;

    virtual QCoro::Task<SupportContact> getSupportContact() = 0;
    virtual QCoro::Task<QList<FaqItem>> getFaqItems() = 0;
    virtual QCoro::Task<QList<UserGuide>> getUserGuides() = 0;
    virtual QCoro::Task<QList<VideoTutorial>> getVideoTutorials() = 0;
    virtual QCoro::Task<HelpAppInfo> getAppInfo() = 0;
};
