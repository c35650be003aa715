/*
 * Holds the cubits behind the Register tab and turns the page's inputs into one registration
 * request. The registration cubit exists from construction, while the store types and shop form
 * cubits are made by the first call of their getters, so reading the property is what starts their
 * loading. Submitting joins the page's texts with the form's own values and starts the request as
 * a detached task.
 */
#include "features/auth/presentation/cubit/register_page_state.h"

#include "features/auth/presentation/cubit/register_form_cubit.h"
#include "features/auth/presentation/cubit/register_shop_form_state.h"
#include "features/auth/presentation/cubit/store_types_cubit.h"
#include "features/shops/presentation/cubit/shop_form_cubit.h"
#include "platform/async/detach.h"

RegisterPageState::RegisterPageState(QObject *parent)
    : QObject(parent)
    , m_registerForm(new RegisterFormCubit(this))
{
}

RegisterPageState::~RegisterPageState()
{
    // The cubits are children, which QObject deletes only after this body, so they are closed
    // while still whole. The other two are null if their getter never ran.
    m_registerForm->close();
    if (m_storeTypes)
        m_storeTypes->close();
    if (m_shopForm)
        m_shopForm->close();
}

StoreTypesCubit *RegisterPageState::storeTypes()
{
    if (!m_storeTypes)
        m_storeTypes = new StoreTypesCubit(this);
    return m_storeTypes;
}

ShopFormCubit *RegisterPageState::shopForm()
{
    if (!m_shopForm) {
        m_shopForm = new ShopFormCubit(this);
        // Runs only on creation, so later reads return the same cubit without another request.
        detach(m_shopForm->loadStates());
    }
    return m_shopForm;
}

void RegisterPageState::submit(RegisterShopFormState *form, const QString &fullName,
                               const QString &email, const QString &phone, const QString &password,
                               int storeTypeId)
{
    if (!form)
        return;
    // A negative store type id becomes nullopt, so -1 means none while 0 counts as a real id.
    RegisterFormInput input{
        .fullName = fullName,
        .shopName = form->shopName(),
        .email = email,
        .phone = phone,
        .password = password,
        .pincode = form->pincode(),
        .address = form->address(),
        .storeTypeId = storeTypeId >= 0 ? std::optional<int>(storeTypeId) : std::nullopt,
        .stateId = form->stateId(),
        .cityId = form->cityId(),
        .latitude = form->latitude(),
        .longitude = form->longitude(),
    };
    detach(m_registerForm->submitRegister(std::move(input)));
}
