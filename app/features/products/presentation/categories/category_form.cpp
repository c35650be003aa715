#include "features/products/presentation/categories/category_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/image_picker_service.h"
#include "core/widgets/app_snackbar.h"
#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/async/detach.h"

CategoryForm::CategoryForm(QObject *parent)
    : QObject(parent)
{
}

void CategoryForm::startNew()
{
    startEdit({}, {}, {}, false);
}

void CategoryForm::startEdit(const QString &categoryId, const QString &name, const QString &image,
                             bool hasImage)
{
    m_categoryId = categoryId;
    m_name = name;
    m_picture = hasImage ? std::optional<QString>(image) : std::nullopt;
    m_nameError.clear();
    emit changed();
}

void CategoryForm::pickPicture()
{
    if (!m_saving)
        detach(runPick());
}

QCoro::Task<void> CategoryForm::runPick()
{
    const QPointer<CategoryForm> alive(this);
    const auto picker = sl<ImagePickerService>();
    const ImagePickResult picked = co_await picker->pickFromGallery();
    if (!alive || m_saving || !picked.path)
        co_return;
    m_picture = *picked.path;
    emit changed();
}

void CategoryForm::removePicture()
{
    if (m_saving || !m_picture)
        return;
    m_picture.reset();
    emit changed();
}

void CategoryForm::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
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
    if (m_saving || !m_cubit)
        return;
    const QString name = m_name.trimmed();
    m_nameError = name.isEmpty() ? QStringLiteral("field_required") : QString();
    if (!m_nameError.isEmpty()) {
        emit changed();
        return;
    }
    m_saving = true;
    emit changed();
    detach(runSave(name));
}

QCoro::Task<void> CategoryForm::runSave(QString name)
{
    const QPointer<CategoryForm> alive(this);
    const QPointer<CategoryManagementCubit> cubit = m_cubit;
    const bool adding = !editing();
    const QString id = m_categoryId;
    const std::optional<QString> picture = m_picture;
    QCoro::Task<bool> write =
        adding ? cubit->addCategory(name, picture) : cubit->updateCategory(id, name, picture);
    const bool ok = co_await std::move(write);
    // A form closed meanwhile tells nothing; the state holder has applied the outcome.
    if (!alive)
        co_return;
    m_saving = false;
    emit changed();
    if (ok) {
        AppSnackbar::success(AppLocalizations::tr(adding ? QStringLiteral("category_added")
                                                         : QStringLiteral("category_updated")));
        emit saved();
        co_return;
    }
    const QString error = cubit ? cubit->errorText() : QString();
    AppSnackbar::error(
        !error.isEmpty() ? error : AppLocalizations::tr(QStringLiteral("category_save_error")));
}
