#pragma once

#include "features/help_support/presentation/cubits/help_list_rows.h"
#include "features/help_support/presentation/cubits/help_load_cubit.h"
#include "features/help_support/presentation/cubits/user_guide_state.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HelpSupportRepository;

// The user guide page: loads the guides and keeps the one open guide.
class UserGuideCubit : public StateHolderBase(HelpLoadCubit<UserGuideState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // GuideRow rows, in list order.
    Q_PROPERTY(KeyedListModel *guides READ guides CONSTANT)
    Q_PROPERTY(int guideCount READ guideCount NOTIFY stateChanged)

public:
    // Takes the repository from the registry.
    explicit UserGuideCubit(QObject *parent = nullptr);
    explicit UserGuideCubit(std::shared_ptr<HelpSupportRepository> repository,
                            QObject *parent = nullptr);
    ~UserGuideCubit() override;

    // Ignored while a load runs.
    QCoro::Task<void> load();
    Q_INVOKABLE void startLoad();
    // Opens the guide and closes any other; closes it when it is the open one.
    Q_INVOKABLE void toggleGuide(const QString &id);

    ListModel<GuideRow> *guides() const { return m_guides; }
    int guideCount() const { return int(state().guides.size()); }

private:
    void showRows(const UserGuideState &state);

    std::shared_ptr<HelpSupportRepository> m_repository;
    ListModel<GuideRow> *m_guides = nullptr;
};
