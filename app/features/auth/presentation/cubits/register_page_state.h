#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/auth/presentation/cubits/register_form_cubit.h"
#include "features/auth/presentation/cubits/register_shop_form_state.h"
#include "features/auth/presentation/cubits/store_types_cubit.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The registration's state holders, made by the sign-in page and living as long as it, so a
// rebuilt view (a swap between the compact and the wide layout) finds its input and a running
// registration as they were: the form's input (made at once), the registration, the store types
// and the state and city picker (made, and the lists loading, when first read). Everything closes
// with this object.
class RegisterPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RegisterFormCubit *registerForm READ registerForm CONSTANT)
    Q_PROPERTY(RegisterShopFormState *input READ input CONSTANT)
    Q_PROPERTY(StoreTypesCubit *storeTypes READ storeTypes CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)

public:
    explicit RegisterPageState(QObject *parent = nullptr);
    ~RegisterPageState() override;

    // Registers with the form's input. Ignored while a registration runs.
    Q_INVOKABLE void submit();

    RegisterFormCubit *registerForm();
    RegisterShopFormState *input() const { return m_input; }
    StoreTypesCubit *storeTypes();
    StateCityPicker *places();

signals:
    // The registration succeeded: its session waits to be taken.
    void registered();

private:
    QPointer<RegisterFormCubit> m_registerForm;
    RegisterShopFormState *m_input = nullptr;
    QPointer<StoreTypesCubit> m_storeTypes;
    QPointer<StateCityPicker> m_places;
};
