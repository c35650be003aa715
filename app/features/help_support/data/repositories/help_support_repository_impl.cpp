/*
 * Answers the repository calls by running the matching call of the content source through one
 * helper, which wraps the awaited value as the right side of an Either. No code here builds a left
 * value, so callers get no Failure from this class; an exception thrown by the source would
 * instead pass on through the awaited task.
 */
#include "features/help_support/data/repositories/help_support_repository_impl.h"

#include "features/help_support/data/datasources/help_content_source.h"

HelpSupportRepositoryImpl::HelpSupportRepositoryImpl(std::shared_ptr<HelpContentSource> content)
    : m_content(std::move(content))
{
}

namespace {
// Awaits a call of the content source (held in a local across the await, so it outlives a
// repository dropped meanwhile).
template <typename T, typename Call>
QCoro::Task<Either<Failure, T>> helpContent(std::shared_ptr<HelpContentSource> content, Call call)
{
    T answer = co_await call(*content);
    co_return Either<Failure, T>::right(std::move(answer));
}
} // namespace

QCoro::Task<Either<Failure, SupportContact>> HelpSupportRepositoryImpl::getSupportContact()
{
    // The content type is named because it can't be deduced from the arguments. The lambda
    // captures nothing and gets the source by reference, so the source stays alive through the
    // pointer copy that helpContent holds.
    return helpContent<SupportContact>(
        m_content, [](HelpContentSource &source) { return source.getSupportContact(); });
}

QCoro::Task<Either<Failure, QList<FaqItem>>> HelpSupportRepositoryImpl::getFaqItems()
{
    return helpContent<QList<FaqItem>>(
        m_content, [](HelpContentSource &source) { return source.getFaqItems(); });
}

QCoro::Task<Either<Failure, QList<UserGuide>>> HelpSupportRepositoryImpl::getUserGuides()
{
    return helpContent<QList<UserGuide>>(
        m_content, [](HelpContentSource &source) { return source.getUserGuides(); });
}

QCoro::Task<Either<Failure, QList<VideoTutorial>>> HelpSupportRepositoryImpl::getVideoTutorials()
{
    return helpContent<QList<VideoTutorial>>(
        m_content, [](HelpContentSource &source) { return source.getVideoTutorials(); });
}

QCoro::Task<Either<Failure, HelpAppInfo>> HelpSupportRepositoryImpl::getAppInfo()
{
    return helpContent<HelpAppInfo>(m_content,
                                    [](HelpContentSource &source) { return source.getAppInfo(); });
}
