/*
 * Gives tests a help repository whose answers, delay and failure are plain fields to set before a
 * call. The five overridden getters pass their content to one private coroutine, which counts the
 * call, waits and then answers either the failure or the content.
 */
#pragma once

#include "features/help_support/data/datasources/help_content_source.h"
#include "features/help_support/domain/repositories/help_support_repository.h"

#include <QCoro/QCoroTimer>

// Answers the built-in content after `delayMs` (0: at the next turn of the event loop), or
// fails with `failure` when it is set; counts the calls.
class ScriptedHelpRepository : public HelpSupportRepository
{
public:
    int delayMs = 0;
    QString failure;
    SupportContact contact = HelpContentSource::builtInSupportContact();
    QList<FaqItem> faqItems = HelpContentSource::builtInFaqItems();
    QList<UserGuide> guides = HelpContentSource::builtInUserGuides();
    QList<VideoTutorial> tutorials = HelpContentSource::builtInVideoTutorials();
    int calls = 0;

    QCoro::Task<Either<Failure, SupportContact>> getSupportContact() override
    {
        co_return co_await answer<SupportContact>(contact);
    }
    QCoro::Task<Either<Failure, QList<FaqItem>>> getFaqItems() override
    {
        co_return co_await answer<QList<FaqItem>>(faqItems);
    }
    QCoro::Task<Either<Failure, QList<UserGuide>>> getUserGuides() override
    {
        co_return co_await answer<QList<UserGuide>>(guides);
    }
    QCoro::Task<Either<Failure, QList<VideoTutorial>>> getVideoTutorials() override
    {
        co_return co_await answer<QList<VideoTutorial>>(tutorials);
    }
    QCoro::Task<Either<Failure, HelpAppInfo>> getAppInfo() override
    {
        co_return co_await answer<HelpAppInfo>(HelpContentSource::builtInAppInfo());
    }

private:
    // The content is taken by value, so changing a field such as `faqItems` while an answer is
    // pending leaves that answer as it was.
    template <typename T> QCoro::Task<Either<Failure, T>> answer(T content)
    {
        ++calls;
        const auto wait = std::chrono::milliseconds(delayMs);
        // `delayMs` is read before this wait and `failure` after it, so a test can still fail a
        // call already under way. The repository must outlive the wait.
        co_await QCoro::sleepFor(wait);
        if (!failure.isEmpty())
            co_return Either<Failure, T>::left(Failure::server(failure));
        co_return Either<Failure, T>::right(std::move(content));
    }
};
