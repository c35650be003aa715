/*
 * Loads the video tutorials, keeps the chosen category and fills two row models, the category
 * chips and the filtered tutorials. load() hands a fetch to runLoad, while the select methods emit
 * a changed copy of the state. showRows rebuilds both models, once from the constructor and then
 * for the states delivered to its listener. A category chip's value is the same name that
 * selectCategoryByName looks up.
 */
#include "features/help_support/presentation/cubits/video_tutorials_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/url_launcher_helper.h"
#include "features/help_support/domain/repositories/help_support_repository.h"
#include "features/help_support/presentation/help_support_l10n.h"
#include "platform/async/detach.h"

#include <QVariantMap>

namespace {
// The chips and the lookup by name both walk this list, so a category left out of it gets no chip
// and cannot be chosen by name. Its order is the chip order.
constexpr VideoTutorialCategory helpVideoCategories[] = {
    VideoTutorialCategory::gettingStarted, VideoTutorialCategory::posAndSelling,
    VideoTutorialCategory::inventory, VideoTutorialCategory::customers,
    VideoTutorialCategory::reports};
} // namespace

VideoTutorialsCubit::VideoTutorialsCubit(QObject *parent)
    : VideoTutorialsCubit(sl<HelpSupportRepository>(), parent)
{
}

VideoTutorialsCubit::VideoTutorialsCubit(std::shared_ptr<HelpSupportRepository> repository,
                                         QObject *parent)
    : HelpLoadCubit(VideoTutorialsState(), parent)
    , m_repository(std::move(repository))
    , m_categoryChips(new ListModel<CategoryChipRow>(this))
    , m_filteredTutorials(new ListModel<TutorialRow>(this))
{
    listen(this, [this](const VideoTutorialsState &delivered) { showRows(delivered); });
    // Fills the chips before any load, since they do not depend on the tutorials, which are still
    // empty here.
    showRows(state());
}

VideoTutorialsCubit::~VideoTutorialsCubit() = default;

QCoro::Task<void> VideoTutorialsCubit::load()
{
    using Answer = Either<Failure, VideoTutorialsState::Changes>;
    const auto fetch = [repository = m_repository]() -> QCoro::Task<Answer> {
        const auto answer = co_await repository->getVideoTutorials();
        if (answer.isLeft())
            co_return Answer::left(answer.leftValue());
        VideoTutorialsState::Changes loaded;
        loaded.tutorials = answer.rightValue();
        co_return Answer::right(loaded);
    };
    return runLoad(fetch);
}

void VideoTutorialsCubit::startLoad()
{
    detach(load());
}

void VideoTutorialsCubit::selectCategory(std::optional<VideoTutorialCategory> category)
{
    // An empty selectedCategory in the changes would keep the old category, so choosing none has
    // to go through clearCategory.
    if (category)
        emitState(state().copyWith({.selectedCategory = category}));
    else
        emitState(state().copyWith({.clearCategory = true}));
}

void VideoTutorialsCubit::selectCategoryByName(const QString &name)
{
    // Starts empty, so a name that matches nothing drops the current filter instead of leaving it
    // in place.
    std::optional<VideoTutorialCategory> chosen;
    for (VideoTutorialCategory category : helpVideoCategories) {
        if (videoTutorialCategoryName(category) == name)
            chosen = category;
    }
    selectCategory(chosen);
}

void VideoTutorialsCubit::openVideo(const QString &videoUrl) const
{
    UrlLauncherHelper::openUrl(videoUrl);
}

QString VideoTutorialsCubit::selectedCategoryName() const
{
    return state().selectedCategory ? videoTutorialCategoryName(*state().selectedCategory)
                                    : QString();
}

void VideoTutorialsCubit::showRows(const VideoTutorialsState &delivered)
{
    // The chip rows are given no mark for the selected one; the selection is read through
    // selectedCategoryName.
    QList<CategoryChipRow> chips{{.value = QString(), .labelKey = QStringLiteral("filter_all")}};
    for (VideoTutorialCategory category : helpVideoCategories)
        chips.append({.value = videoTutorialCategoryName(category),
                      .labelKey = HelpSupportL10n::videoCategoryKey(category)});
    m_categoryChips->setRows(std::move(chips));
    QList<TutorialRow> rows;
    // Filtered from the delivered state, and kept in a local because each call builds the list
    // again.
    const QList<VideoTutorial> tutorials = delivered.filteredTutorials();
    rows.reserve(tutorials.size());
    for (const VideoTutorial &tutorial : tutorials)
        rows.append({.tutorial = tutorial});
    m_filteredTutorials->setRows(std::move(rows));
}
