/*
 * Holds the category form's name field and picture, and saves them through the category cubit. The
 * name lives in the form model, while the category id, picture and save outcome live in the
 * emitted state. Picking and saving are coroutines that can outlast the opening they began in:
 * m_opening marks a late pick as stale, m_saves a late save. While the status is Loading, a
 * further save, a pick and a removal are turned away.
 */
#include "features/products/presentation/categories/category_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/image_picker_service.h"
#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/state/form_model.h"

namespace category_form_detail {
// Saves through the categories' holder, which applies the outcome to its list whatever became
// of the form meanwhile; answers `saving` with the save's outcome.
QCoro::Task<CategoryFormState> write(QPointer<CategoryManagementCubit> cubit,
                                     CategoryFormState saving, QString name)
{
    // An empty id means a new category. The cubit must be alive at this point; the parameters are
    // taken by value so that they last across the wait.
    QCoro::Task<bool> call = saving.categoryId.isEmpty()
                                 ? cubit->addCategory(name, saving.picture)
                                 : cubit->updateCategory(saving.categoryId, name, saving.picture);
    const bool saved = co_await std::move(call);
    if (saved) {
        saving.status = ActionStatus::Success;
        co_return saving;
    }
    // The cubit may have been destroyed during the wait, which leaves the QPointer null; the
    // general text then stands in, as it does when the cubit has no message.
    const QString why = cubit ? cubit->writeErrorMessage() : QString();
    saving.status = ActionStatus::Failure;
    saving.errorMessage =
        !why.isEmpty() ? why : AppLocalizations::tr(QStringLiteral("category_save_error"));
    co_return saving;
}
} // namespace category_form_detail

CategoryForm::CategoryForm(QObject *parent)
    : Cubit(CategoryFormState(), parent)
    , m_fields(new FormModel(this))
    , m_name(m_fields->add(QStringLiteral("name")))
{
}

void CategoryForm::startNew()
{
    startEdit({}, {}, {}, false);
}

void CategoryForm::startEdit(const QString &categoryId, const QString &name, const QString &image,
                             bool hasImage)
{
    // The counter covers picks and the invalidation covers saves. The fresh state below is back at
    // Initial, so the new opening can save at once even if an older save is still under way.
    ++m_opening;
    m_saves.invalidate();
    m_name->setText(name);
    m_fields->clearErrors();
    emitState({.categoryId = categoryId,
               .picture = hasImage ? std::optional<QString>(image) : std::nullopt});
}

void CategoryForm::pickPicture()
{
    if (!saving())
        detachReported(runPick());
}

QCoro::Task<void> CategoryForm::runPick()
{
    const Guard alive = guard();
    const quint64 opening = m_opening;
    const auto picker = sl<ImagePickerService>();
    const ImagePickResult picked = co_await picker->pickFromGallery();
    // The guard is tested first, as the other tests read members of a form that may be gone. A
    // pick begun in opening 3 is dropped once opening 4 has started, and also when a save began
    // while the picker was open.
    if (!alive || opening != m_opening || saving() || !picked.path)
        co_return;
    // Copied after the wait, so the pick builds on the state as it is now and not as it was when
    // the picker opened.
    CategoryFormState next = state();
    next.picture = *picked.path;
    emitState(std::move(next));
}

void CategoryForm::removePicture()
{
    if (saving() || !hasPicture())
        return;
    CategoryFormState next = state();
    next.picture.reset();
    emitState(std::move(next));
}

void CategoryForm::setCubit(CategoryManagementCubit *cubit)
{
    if (cubit == m_cubit)
        return;
    m_cubit = cubit;
    emit cubitChanged();
}

void CategoryForm::save()
{
    if (saving() || !m_cubit)
        return;
    // An empty text from the check means the field is valid. A name of blanks only is refused, and
    // one with blanks around it is saved without them.
    const bool named = m_fields->check([](const FormField &field) {
        return field.trimmed().isEmpty() ? AppLocalizations::tr(QStringLiteral("field_required"))
                                         : QString();
    });
    if (!named)
        return;
    detachReported(runSave(m_name->trimmed()));
}

QCoro::Task<void> CategoryForm::runSave(QString name)
{
    // The save works on this snapshot and its own cubit pointer, so the lambdas need nothing from
    // the form while the call runs. Clearing the error keeps an earlier failure's text from
    // showing beside the new attempt.
    CategoryFormState saving = state();
    saving.status = ActionStatus::Loading;
    saving.errorMessage.clear();
    const QPointer<CategoryManagementCubit> cubit = m_cubit;
    // Built outside the co_await: g++ 12 destroys temporaries there twice.
    auto action = runAction(
        m_saves, saving,
        [saving, cubit, name] { return category_form_detail::write(cubit, saving, name); },
        [saving](const std::exception_ptr &) {
            CategoryFormState failed = saving;
            failed.status = ActionStatus::Failure;
            failed.errorMessage = AppLocalizations::tr(QStringLiteral("category_save_error"));
            return failed;
        });
    co_await std::move(action);
}
