#pragma once

#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/support_contact.h"
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <chrono>

// The help content built into the client (no service holds it), each answer after a short
// pause as a network reply would come. It cannot fail. Every list answered is the caller's own
// copy.
class HelpContentSource
{
public:
    explicit HelpContentSource(std::chrono::milliseconds delay = std::chrono::milliseconds(200));

    QCoro::Task<SupportContact> getSupportContact();
    QCoro::Task<QList<FaqItem>> getFaqItems();
    QCoro::Task<QList<UserGuide>> getUserGuides();
    QCoro::Task<QList<VideoTutorial>> getVideoTutorials();
    QCoro::Task<HelpAppInfo> getAppInfo();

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
