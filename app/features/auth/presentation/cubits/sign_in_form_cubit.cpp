/*
 * Runs a form's sign-in as one action and turns its outcome into a state. The session kept by the
 * success state then feeds both nextLocation() and completeSignIn().
 */
#include "features/auth/presentation/cubits/sign_in_form_cubit.h"

#include "features/auth/presentation/cubits/sign_in_completion.h"

SignInFormCubit::SignInFormCubit(QObject *parent)
    : Cubit(SignInFormState::initial(), parent)
{
}

SignInFormCubit::~SignInFormCubit() = default;

QCoro::Task<void>
SignInFormCubit::run(std::optional<QString> refusal,
                     std::function<QCoro::Task<Either<Failure, UserSession>>()> signIn)
{
    // Comes before the refusal, so a failed check cannot replace the Loading state of a running
    // request.
    if (status() == ActionStatus::Loading)
        co_return;
    if (refusal) {
        emitState(SignInFormState::failure(*refusal));
        co_return;
    }
    auto action = runAction(
        SignInFormState::loading(),
        [signIn]() -> QCoro::Task<SignInFormState> {
            const Either<Failure, UserSession> answer = co_await signIn();
            // A Left and a thrown exception both end as Failure, the latter with the text from
            // actionErrorText().
            if (answer.isLeft())
                co_return SignInFormState::failure(answer.leftValue().message);
            co_return SignInFormState::success(answer.rightValue());
        },
        [](std::exception_ptr error) { return SignInFormState::failure(actionErrorText(error)); });
    co_await std::move(action);
}

void SignInFormCubit::completeSignIn()
{
    // Without a session, as before success, the call does nothing.
    if (state().session)
        reportSignInCompleted(*state().session);
}

QString SignInFormCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? state().errorMessage : QString();
}

QString SignInFormCubit::nextLocation() const
{
    return state().session ? locationAfterSignIn(*state().session) : QString();
}
