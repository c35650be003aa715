#pragma once

#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/support_contact.h"
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <chrono>

// Hands out the help content built into the client, each answer after a short pause as if it
// came over the network. Every list answered is the caller's own copy.
class HelpSupportRemoteDataSource
{
public:
    explicit HelpSupportRemoteDataSource(
        std::chrono::milliseconds delay = std::chrono::milliseconds(200));
    virtual ~HelpSupportRemoteDataSource() = default;

    virtual QCoro::Task<SupportContact> getSupportContact();
    virtual QCoro::Task<QList<FaqItem>> getFaqItems();
    virtual QCoro::Task<QList<UserGuide>> getUserGuides();
    virtual QCoro::Task<QList<VideoTutorial>> getVideoTutorials();
    virtual QCoro::Task<HelpAppInfo> getAppInfo();

    // The built-in content, built once on first use.
    static const QList<FaqItem> &builtInFaqItems();
    static const QList<UserGuide> &builtInUserGuides();
    static const QList<VideoTutorial> &builtInVideoTutorials();
    // The support contact of this build (its addresses are build settings).
    static SupportContact builtInSupportContact();
    static HelpAppInfo builtInAppInfo();

private:
    std::chrono::milliseconds m_delay;
};
