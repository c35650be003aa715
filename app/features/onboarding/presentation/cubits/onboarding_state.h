#pragma once

#include <optional>

// The onboarding's page and whether it was finished or skipped. Every change is a new state.
struct OnboardingState
{
    int currentPage = 0;
    bool isCompleted = false;

    OnboardingState copyWith(std::optional<int> currentPage = {},
                             std::optional<bool> isCompleted = {}) const
    {
        return {currentPage.value_or(this->currentPage), isCompleted.value_or(this->isCompleted)};
    }
};
