/*
 * Puts one failure policy around the data source's calls. Each method starts its call, picks the
 * Failure that a plain "false" stands for, and lets securityAnswer await the call and translate
 * the outcome. The kind of that Failure matters to the caller: SecurityCubit reads a validation
 * Failure as a refused PIN and any other as a failed action.
 */
#include "features/security/data/repositories/security_repository_impl.h"

#include "features/security/data/datasources/security_local_data_source.h"
#include "platform/state/cubit_base.h"

#include <type_traits>

SecurityRepositoryImpl::SecurityRepositoryImpl(std::shared_ptr<SecurityLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource))
{
}

namespace {
// Awaits a call of the data source and answers its failure as a server failure with its text,
// and what it throws (the session store's own errors) with the exception's text; a call that
// answered false fails with `refusal`.
template <typename T>
QCoro::Task<Either<Failure, T>> securityAnswer(QCoro::Task<Either<Failure, T>> call,
                                               Failure refusal = {})
{
    // The call was made by the caller, outside this block, but a coroutine keeps its exception
    // until it is awaited, so the catch below still gets it.
    try {
        const Either<Failure, T> answer = co_await std::move(call);
        // The failure is rebuilt as a server one and keeps only its message. A validation failure
        // from the data source therefore does not leave here as such; only `refusal` can be one.
        if (answer.isLeft())
            co_return Either<Failure, T>::left(Failure::server(answer.leftValue().message));
        // SecuritySettings cannot be negated, so this check must be compiled for bool alone.
        if constexpr (std::is_same_v<T, bool>) {
            if (!answer.rightValue())
                co_return Either<Failure, T>::left(std::move(refusal));
        }
        co_return answer;
    } catch (...) {
        // Turns the exception into an answer, so a caller needs to look only at the Either.
        co_return Either<Failure, T>::left(
            Failure::server(actionErrorText(std::current_exception())));
    }
}
} // namespace

QCoro::Task<Either<Failure, SecuritySettings>> SecurityRepositoryImpl::getSettings()
{
    const auto dataSource = m_dataSource;
    // No refusal is passed, as it is used for bool answers only.
    co_return co_await securityAnswer(dataSource->getSettings());
}

QCoro::Task<Either<Failure, bool>> SecurityRepositoryImpl::setRequireAppPin(bool required)
{
    const auto dataSource = m_dataSource;
    QCoro::Task<Either<Failure, bool>> call = dataSource->setRequireAppPin(required);
    // There is no PIN to be wrong here, so a "false" counts as a server failure, without a text.
    const Failure refusal = Failure::server(QString());
    co_return co_await securityAnswer(std::move(call), refusal);
}

QCoro::Task<Either<Failure, bool>> SecurityRepositoryImpl::changePin(QString currentPin,
                                                                     QString newPin)
{
    const auto dataSource = m_dataSource;
    QCoro::Task<Either<Failure, bool>> call =
        dataSource->changePin(std::move(currentPin), std::move(newPin));
    // A "false" means the PIN was refused, and the validation kind carries that to the cubit.
    const Failure refusal = Failure::validation(QString());
    co_return co_await securityAnswer(std::move(call), refusal);
}

QCoro::Task<Either<Failure, bool>> SecurityRepositoryImpl::removePin(QString pin)
{
    const auto dataSource = m_dataSource;
    QCoro::Task<Either<Failure, bool>> call = dataSource->removePin(std::move(pin));
    // As in changePin, "false" is a refused PIN and not a failed request.
    const Failure refusal = Failure::validation(QString());
    co_return co_await securityAnswer(std::move(call), refusal);
}
