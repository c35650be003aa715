#pragma once

#include "features/products/presentation/categories/category_management_cubit.h"
#include "platform/state/action_status.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The category form's state: its one field (the name), the picture chosen and its save's
// status. It saves through the categories screen's state holder. Each start is an opening of
// its own, back at Initial: a save that ends after the next opening began tells nothing and
// leaves that opening alone (the state holder has applied its outcome).
class CategoryForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CategoryManagementCubit *cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(FormField *name READ nameField CONSTANT)
    // A local file or an address; empty when there is none.
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    // False once the picture was removed (an empty stored picture counts as one).
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed)
    // Success once the service confirmed the save.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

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
    bool editing() const { return !m_categoryId.isEmpty(); }
    FormModel *fields() const { return m_fields; }
    FormField *nameField() const { return m_name; }
    QString picture() const { return m_picture.value_or(QString()); }
    bool hasPicture() const { return m_picture.has_value(); }
    ActionStatus::Value status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }

signals:
    void cubitChanged();
    void changed();

private:
    QCoro::Task<void> runSave(QString name);
    QCoro::Task<void> runPick();

    QPointer<CategoryManagementCubit> m_cubit;
    QString m_categoryId;
    FormModel *m_fields;
    FormField *m_name;
    std::optional<QString> m_picture;
    bool saving() const { return m_status == ActionStatus::Loading; }

    ActionStatus::Value m_status = ActionStatus::Initial;
    QString m_errorMessage;
    quint64 m_opening = 0;
};
