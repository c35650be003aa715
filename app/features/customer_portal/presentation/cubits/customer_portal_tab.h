#pragma once

#include "core/localization/app_localizations.h"
#include "features/customer_portal/domain/repositories/customer_portal_repository.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <functional>
#include <memory>

// The shared load of the portal's tab state holders, for one customer. A load does nothing
// without a customer; it shows loading with the error cleared and the old data kept, then the
// answer, or the load's error text with the old data kept. Only the newest load's answer is
// shown. States have `ActionStatus::Value status` and `QString errorMessage`.
template <typename State> class CustomerPortalTab : public Cubit<State>
{
public:
    QString customerId() const { return m_customerId; }

protected:
    CustomerPortalTab(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                      State initial, QObject *parent)
        : Cubit<State>(std::move(initial), parent)
        , m_repository(std::move(repository))
        , m_customerId(std::move(customerId))
    {
    }

    // `call` asks the repository; `apply` puts its answer into the state. `loading` is the
    // state to show while it runs (the current one, by default, with its status Loading).
    template <typename Result>
    QCoro::Task<void> loadWith(
        std::function<QCoro::Task<Either<Failure, Result>>(CustomerPortalRepository &, QString)>
            call,
        std::function<void(State &, Result)> apply, QString errorKey,
        std::optional<State> loading = std::nullopt)
    {
        if (m_customerId.isEmpty() || this->isClosed())
            co_return;
        State shown = loading.value_or(this->state());
        shown.status = ActionStatus::Loading;
        shown.errorMessage.clear();
        const auto repository = m_repository;
        const QString customerId = m_customerId;
        auto action = this->runAction(
            m_generation, std::move(shown),
            [this, repository, customerId, call, apply, errorKey]() -> QCoro::Task<State> {
                const auto alive = this->guard();
                auto request = call(*repository, customerId);
                const auto answer = co_await std::move(request);
                if (!alive)
                    co_return State(); // dropped by the action
                State next = this->state();
                if (answer.isLeft()) {
                    next.status = ActionStatus::Failure;
                    next.errorMessage = AppLocalizations::tr(errorKey);
                    co_return next;
                }
                next.status = ActionStatus::Success;
                apply(next, answer.rightValue());
                co_return next;
            },
            [this, errorKey](std::exception_ptr) {
                State failed = this->state();
                failed.status = ActionStatus::Failure;
                failed.errorMessage = AppLocalizations::tr(errorKey);
                return failed;
            });
        co_await std::move(action);
    }

private:
    std::shared_ptr<CustomerPortalRepository> m_repository;
    QString m_customerId;
    RequestGeneration m_generation;
};
