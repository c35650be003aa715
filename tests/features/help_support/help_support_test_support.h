#pragma once

#include "features/help_support/data/datasources/help_support_remote_data_source.h"
#include "features/help_support/domain/repositories/help_support_repository.h"

#include <QCoro/QCoroTimer>
#include <stdexcept>

// Answers the built-in content after `delayMs` (0: at the next turn of the event loop), or
// throws `failure` when it is set; counts the calls.
class ScriptedHelpRepository : public HelpSupportRepository
{
public:
    int delayMs = 0;
    QString failure;
    SupportContact contact = HelpSupportRemoteDataSource::builtInSupportContact();
    QList<FaqItem> faqItems = HelpSupportRemoteDataSource::builtInFaqItems();
    QList<UserGuide> guides = HelpSupportRemoteDataSource::builtInUserGuides();
    QList<VideoTutorial> tutorials = HelpSupportRemoteDataSource::builtInVideoTutorials();
    int calls = 0;

    QCoro::Task<SupportContact> getSupportContact() override
    {
        co_await pause();
        SupportContact result = contact;
        co_return result;
    }
    QCoro::Task<QList<FaqItem>> getFaqItems() override
    {
        co_await pause();
        QList<FaqItem> items = faqItems;
        co_return items;
    }
    QCoro::Task<QList<UserGuide>> getUserGuides() override
    {
        co_await pause();
        QList<UserGuide> result = guides;
        co_return result;
    }
    QCoro::Task<QList<VideoTutorial>> getVideoTutorials() override
    {
        co_await pause();
        QList<VideoTutorial> result = tutorials;
        co_return result;
    }
    QCoro::Task<HelpAppInfo> getAppInfo() override
    {
        co_await pause();
        HelpAppInfo info = HelpSupportRemoteDataSource::builtInAppInfo();
        co_return info;
    }

private:
    QCoro::Task<void> pause()
    {
        ++calls;
        const auto wait = std::chrono::milliseconds(delayMs);
        co_await QCoro::sleepFor(wait);
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
    }
};
