#include "features/products/presentation/categories/category_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/image_picker_service.h"
#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

CategoryForm::CategoryForm(QObject *parent)
    : QObject(parent)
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
    ++m_opening;
    m_status = ActionStatus::Initial;
    m_errorMessage.clear();
    m_categoryId = categoryId;
    m_name->setText(name);
    m_fields->clearErrors();
    m_picture = hasImage ? std::optional<QString>(image) : std::nullopt;
    emit changed();
}

void CategoryForm::pickPicture()
{
    if (!saving())
        detach(runPick());
}

QCoro::Task<void> CategoryForm::runPick()
{
    const QPointer<CategoryForm> alive(this);
    const quint64 opening = m_opening;
    const auto picker = sl<ImagePickerService>();
    const ImagePickResult picked = co_await picker->pickFromGallery();
    if (!alive || opening != m_opening || saving() || !picked.path)
        co_return;
    m_picture = *picked.path;
    emit changed();
}

void CategoryForm::removePicture()
{
    if (saving() || !m_picture)
        return;
    m_picture.reset();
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
    if (saving() || !m_cubit)
        return;
    const bool named = m_fields->check([](const FormField &field) {
        return field.trimmed().isEmpty() ? AppLocalizations::tr(QStringLiteral("field_required"))
                                         : QString();
    });
    if (!named)
        return;
    m_status = ActionStatus::Loading;
    m_errorMessage.clear();
    emit changed();
    detach(runSave(m_name->trimmed()));
}

QCoro::Task<void> CategoryForm::runSave(QString name)
{
    const QPointer<CategoryForm> alive(this);
    const QPointer<CategoryManagementCubit> cubit = m_cubit;
    const quint64 opening = m_opening;
    const bool adding = !editing();
    const QString id = m_categoryId;
    const std::optional<QString> picture = m_picture;
    QCoro::Task<bool> write =
        adding ? cubit->addCategory(name, picture) : cubit->updateCategory(id, name, picture);
    const bool ok = co_await std::move(write);
    // A form closed or opened again meanwhile tells nothing; the state holder has applied the
    // outcome.
    if (!alive || opening != m_opening)
        co_return;
    if (ok) {
        m_status = ActionStatus::Success;
    } else {
        const QString error = cubit ? cubit->writeErrorMessage() : QString();
        m_status = ActionStatus::Failure;
        m_errorMessage =
            !error.isEmpty() ? error : AppLocalizations::tr(QStringLiteral("category_save_error"));
    }
    emit changed();
}
