/*
 * Makes the registration's state holders and joins them: a successful registration is passed on as
 * registered(), the picker is handed to the form's input, and submit() gathers the input and the
 * picker's choice into one request. The holders other than the input are made on first read, as
 * children of this object.
 */
#include "features/auth/presentation/cubits/register_page_state.h"

#include "core/widgets/state_city_picker.h"
#include "features/auth/presentation/cubits/register_form_cubit.h"
#include "features/auth/presentation/cubits/register_shop_form_state.h"
#include "features/auth/presentation/cubits/store_types_cubit.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "platform/async/detach.h"

RegisterPageState::RegisterPageState(QObject *parent)
    : QObject(parent)
    , m_input(new RegisterShopFormState(this))
{
}

RegisterPageState::~RegisterPageState()
{
    // A holder that was not read was not made, so the pointers are tested; m_input exists from
    // construction on.
    if (m_registerForm)
        m_registerForm->close();
    m_input->close();
    if (m_storeTypes)
        m_storeTypes->close();
    if (m_places)
        m_places->close();
}

RegisterFormCubit *RegisterPageState::registerForm()
{
    if (!m_registerForm) {
        m_registerForm = new RegisterFormCubit(this);
        m_registerForm->listen(this, [this](const SignInFormState &delivered) {
            if (delivered.status == ActionStatus::Success)
                emit registered();
        });
    }
    return m_registerForm;
}

StoreTypesCubit *RegisterPageState::storeTypes()
{
    if (!m_storeTypes)
        m_storeTypes = new StoreTypesCubit(this);
    return m_storeTypes;
}

StateCityPicker *RegisterPageState::places()
{
    if (!m_places) {
        m_places = new StateCityPicker(this);
        // Connected before load(), so the input's hints already follow the picker when loading
        // starts.
        m_input->setPlaces(m_places);
        m_places->load();
    }
    return m_places;
}

void RegisterPageState::submit()
{
    const RegisterShopFormValues &form = m_input->state();
    // "12" gives 12; an empty or non-numeric id gives nullopt rather than the 0 that toInt()
    // returns on failure.
    const auto placeId = [](const QString &id) {
        bool number = false;
        const int value = id.toInt(&number);
        return number ? std::optional<int>(value) : std::nullopt;
    };
    RegisterFormInput input{
        .fullName = form.fullName,
        .shopName = form.shopName,
        .email = form.email,
        .phone = AuthKit::phoneIdentifierOf(form.countryCode, form.phone),
        .password = form.password,
        .pincode = form.pincode,
        .address = form.address,
        .storeTypeId = form.storeTypeId,
        .stateId = m_places ? placeId(m_places->stateId()) : std::nullopt,
        .cityId = m_places ? placeId(m_places->cityId()) : std::nullopt,
        .latitude = form.latitude,
        .longitude = form.longitude,
    };
    // Going through registerForm() makes the cubit if need be, with its success listener attached
    // before the registration starts.
    detach(registerForm()->submitRegister(std::move(input)));
}
