#pragma once

#include "features/onboarding/presentation/cubits/onboarding_model.h"
#include "features/onboarding/presentation/cubits/onboarding_state.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The first-run introduction: which page shows and whether it was finished. The view's page
// list reports every page it settles on (updatePage) and moves on when nextPage() says so.
class OnboardingCubit : public StateHolderBase(Cubit<OnboardingState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentPage READ currentPage NOTIFY stateChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY stateChanged)
    // "Get Started" on the last page, "Next" before.
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY stateChanged)
    // The pages, in order.
    Q_PROPERTY(KeyedListModel *pages READ pages CONSTANT) // OnboardingPageRow
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)

public:
    explicit OnboardingCubit(QObject *parent = nullptr);

    Q_INVOKABLE void updatePage(int index);
    // Before the last page: true, and the view moves to the next page (380 ms). On the last
    // page: completes the onboarding and gives false.
    Q_INVOKABLE bool nextPage();
    // Sets "onboarding_complete" and emits the completed state.
    Q_INVOKABLE void complete();

    // Colours at a fractional page position (clamped to the pages), blended between the two
    // nearest pages.
    Q_INVOKABLE QColor backgroundAt(double position, bool dark) const;
    Q_INVOKABLE QColor accentAt(double position, bool dark) const;
    Q_INVOKABLE QColor outerCircleColor(int page, bool dark) const;
    Q_INVOKABLE QColor accentColor(int page, bool dark) const;

    int currentPage() const { return state().currentPage; }
    bool isCompleted() const { return state().isCompleted; }
    QString buttonLabel() const;
    ListModel<OnboardingPageRow> *pages() const { return m_pages; }
    int pageCount() const;

private:
    ListModel<OnboardingPageRow> *m_pages = nullptr;
};
