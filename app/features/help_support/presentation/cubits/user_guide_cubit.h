#pragma once

#include "features/help_support/presentation/cubits/help_load_cubit.h"
#include "features/help_support/presentation/cubits/user_guide_state.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HelpSupportRepository;

// The user guide page: loads the guides and keeps the one open guide.
class UserGuideCubit : public StateHolderBase(HelpLoadCubit<UserGuideState>)
{
    Q_OBJECT
    QML_ELEMENT
    // "initial", "loading", "loaded" or "error".
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    // Maps {id, titleKey, readMinutes, stepCount, icon, accentColor, expanded,
    // steps: [{number, textKey, icon, color, last}]}, in list order.
    Q_PROPERTY(QVariantList guides READ guidesModel NOTIFY stateChanged)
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

    QVariantList guidesModel() const;
    int guideCount() const { return int(state().guides.size()); }

private:
    std::shared_ptr<HelpSupportRepository> m_repository;
};
