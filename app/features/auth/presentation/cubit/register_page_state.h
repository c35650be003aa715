#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class RegisterFormCubit;
class RegisterShopFormState;
class ShopFormCubit;
class StoreTypesCubit;

Q_MOC_INCLUDE("features/auth/presentation/cubit/register_form_cubit.h")
Q_MOC_INCLUDE("features/auth/presentation/cubit/register_shop_form_state.h")
Q_MOC_INCLUDE("features/auth/presentation/cubit/store_types_cubit.h")
Q_MOC_INCLUDE("features/shops/presentation/cubit/shop_form_cubit.h")

// The registration's state holders for the Register tab: the registration itself (made at
// once), the store types and the state list (made, and loading, when first read). Everything
// closes with this object.
class RegisterPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RegisterFormCubit *registerForm READ registerForm CONSTANT)
    Q_PROPERTY(StoreTypesCubit *storeTypes READ storeTypes CONSTANT)
    Q_PROPERTY(ShopFormCubit *shopForm READ shopForm CONSTANT)

public:
    explicit RegisterPageState(QObject *parent = nullptr);
    ~RegisterPageState() override;

    // Registers with the page's texts (the phone as "<code> <digits>", the store type's id or
    // -1) and the form's own values. Ignored while a registration runs.
    Q_INVOKABLE void submit(RegisterShopFormState *form, const QString &fullName,
                            const QString &email, const QString &phone, const QString &password,
                            int storeTypeId);

    RegisterFormCubit *registerForm() const { return m_registerForm; }
    StoreTypesCubit *storeTypes();
    ShopFormCubit *shopForm();

private:
    RegisterFormCubit *m_registerForm = nullptr;
    QPointer<StoreTypesCubit> m_storeTypes;
    QPointer<ShopFormCubit> m_shopForm;
};
