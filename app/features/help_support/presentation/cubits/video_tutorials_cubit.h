#pragma once

#include "features/help_support/presentation/cubits/help_list_rows.h"
#include "features/help_support/presentation/cubits/help_load_cubit.h"
#include "features/help_support/presentation/cubits/video_tutorials_state.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HelpSupportRepository;

// The video page: loads the tutorials and keeps the category that filters them.
class VideoTutorialsCubit : public StateHolderBase(HelpLoadCubit<VideoTutorialsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(int tutorialCount READ tutorialCount NOTIFY stateChanged)
    Q_PROPERTY(int totalMinutes READ totalMinutes NOTIFY stateChanged)
    // The selected category's name ("posAndSelling"), "" when none is.
    Q_PROPERTY(QString selectedCategory READ selectedCategoryName NOTIFY stateChanged)
    // The filter chips: "all" then each category.
    Q_PROPERTY(KeyedListModel *categoryChips READ categoryChips CONSTANT) // CategoryChipRow
    // The tutorials of the selected category: TutorialRow rows.
    Q_PROPERTY(KeyedListModel *filteredTutorials READ filteredTutorials CONSTANT)

public:
    // Takes the repository from the registry.
    explicit VideoTutorialsCubit(QObject *parent = nullptr);
    explicit VideoTutorialsCubit(std::shared_ptr<HelpSupportRepository> repository,
                                 QObject *parent = nullptr);
    ~VideoTutorialsCubit() override;

    // Ignored while a load runs.
    QCoro::Task<void> load();
    Q_INVOKABLE void startLoad();
    // None shows every tutorial.
    void selectCategory(std::optional<VideoTutorialCategory> category);
    // By the category's name; "" (or an unknown name) selects none.
    Q_INVOKABLE void selectCategoryByName(const QString &name);
    // Opens a tutorial's video; whether it opened is not reported.
    Q_INVOKABLE void openVideo(const QString &videoUrl) const;

    int tutorialCount() const { return int(state().tutorials.size()); }
    int totalMinutes() const { return state().totalMinutes(); }
    QString selectedCategoryName() const;
    ListModel<CategoryChipRow> *categoryChips() const { return m_categoryChips; }
    ListModel<TutorialRow> *filteredTutorials() const { return m_filteredTutorials; }

private:
    void showRows(const VideoTutorialsState &state);

    std::shared_ptr<HelpSupportRepository> m_repository;
    ListModel<CategoryChipRow> *m_categoryChips = nullptr;
    ListModel<TutorialRow> *m_filteredTutorials = nullptr;
};
