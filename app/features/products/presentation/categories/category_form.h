#pragma once

#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One opening of the category form: the category changed (none for a new one), the picture
// chosen and the save's outcome.
struct CategoryFormState
{
    QString categoryId;
    // A local file or an address; none once removed.
    std::optional<QString> picture;
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown

    bool operator==(const CategoryFormState &) const = default;
};

// The category form: its one field (the name), the picture chosen and its save, which goes
// through the categories screen's state holder. Each start is an opening of its own, back at
// Initial: a save or a pick that ends after the next opening began leaves that opening alone
// (the categories' holder has applied the save's outcome).
class CategoryForm : public StateHolderBase(Cubit<CategoryFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CategoryManagementCubit *cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(FormField *name READ nameField CONSTANT)
    // A local file or an address; empty when there is none.
    Q_PROPERTY(QString picture READ picture NOTIFY stateChanged)
    // False once the picture was removed (an empty stored picture counts as one).
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY stateChanged)
    // Success once the service confirmed the save.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    explicit CategoryForm(QObject *parent = nullptr);

    // Starts a new category, or the change of the one given: a new opening, with no save running.
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void startEdit(const QString &categoryId, const QString &name, const QString &image,
                               bool hasImage);
    // Lets the user choose a picture; a cancelled or failed choice changes nothing.
    Q_INVOKABLE void pickPicture();
    Q_INVOKABLE void removePicture();
    // Checks the name, then saves; ignored while a save runs.
    Q_INVOKABLE void save();

    CategoryManagementCubit *cubit() const { return m_cubit; }
    void setCubit(CategoryManagementCubit *cubit);
    bool editing() const { return !state().categoryId.isEmpty(); }
    FormModel *fields() const { return m_fields; }
    FormField *nameField() const { return m_name; }
    QString picture() const { return state().picture.value_or(QString()); }
    bool hasPicture() const { return state().picture.has_value(); }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

signals:
    void cubitChanged();

private:
    QCoro::Task<void> runSave(QString name);
    QCoro::Task<void> runPick();
    bool saving() const { return status() == ActionStatus::Loading; }

    QPointer<CategoryManagementCubit> m_cubit;
    FormModel *m_fields;
    FormField *m_name;
    // A new opening makes the saves and picks still running stale.
    RequestGeneration m_saves;
    quint64 m_opening = 0;
};
