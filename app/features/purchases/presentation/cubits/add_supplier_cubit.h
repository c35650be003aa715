#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/purchases/domain/entities/supplier.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PurchasesRepository;

struct AddSupplierState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown

    bool operator==(const AddSupplierState &) const = default;
};

// The supplier form: adds a supplier to the active shop, or edits one (a supplier with an id).
// Fields are checked when the user saves; a second save while one runs is ignored.
class AddSupplierCubit : public StateHolderBase(Cubit<AddSupplierState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // Takes its repository from the registry.
    explicit AddSupplierCubit(QObject *parent = nullptr);
    AddSupplierCubit(std::shared_ptr<PurchasesRepository> repository,
                     std::shared_ptr<StateCityPicker> places, QObject *parent = nullptr);
    ~AddSupplierCubit() override;

    // Fills the form from a Supplier in a QVariant: one with an id is edited, one without (a
    // name typed into the order form's picker) is added.
    Q_INVOKABLE void start(const QVariant &supplier);
    Q_INVOKABLE void save();
    QCoro::Task<void> saveAsync();
    // The supplier the fields describe, checked: none when a field failed its check.
    std::optional<Supplier> checkedSupplier();

    FormModel *fields() const { return m_fields; }
    StateCityPicker *places() const { return m_places.get(); }
    bool editing() const { return !m_base.id.isEmpty(); }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

signals:
    void editingChanged();

private:
    QString checkField(const FormField &field) const;

    std::shared_ptr<PurchasesRepository> m_repository;
    std::shared_ptr<StateCityPicker> m_places;
    FormModel *m_fields = nullptr;
    Supplier m_base;
};
