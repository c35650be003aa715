/*
 * Keeps the form's values as one state that each setter copies, edits and emits again. A map pin
 * runs through two nested coroutines: resolveAddress() records the point and the lookup's status,
 * while applyAddress() asks the geocoder and passes the answer to the values and the picker. The
 * hints are worked out on read from the picker, so hintsChanged is raised by the picker's changes
 * as well as by this object's own.
 */
#include "features/auth/presentation/cubits/register_shop_form_state.h"

#include "core/services/location/reverse_geocoding_client.h"
#include "core/widgets/state_city_picker.h"

RegisterShopFormState::RegisterShopFormState(QObject *parent)
    : Cubit(RegisterShopFormValues(), parent)
{
    // The hints follow the picker.
    connect(this, &CubitBase::stateChanged, this, &RegisterShopFormState::hintsChanged);
}

RegisterShopFormState::~RegisterShopFormState() = default;

// Edits a copy and emits it whole, so values changed in one call reach the listeners as a single
// state, such as latitude together with longitude.
void RegisterShopFormState::change(const std::function<void(RegisterShopFormValues &)> &edit)
{
    RegisterShopFormValues next = state();
    edit(next);
    emitState(std::move(next));
}

void RegisterShopFormState::setFullName(const QString &fullName)
{
    change([&](RegisterShopFormValues &values) { values.fullName = fullName; });
}

void RegisterShopFormState::setEmail(const QString &email)
{
    change([&](RegisterShopFormValues &values) { values.email = email; });
}

void RegisterShopFormState::setCountryCode(const QString &countryCode)
{
    change([&](RegisterShopFormValues &values) { values.countryCode = countryCode; });
}

void RegisterShopFormState::setPhone(const QString &phone)
{
    change([&](RegisterShopFormValues &values) { values.phone = phone; });
}

void RegisterShopFormState::setPassword(const QString &password)
{
    change([&](RegisterShopFormValues &values) { values.password = password; });
}

QString RegisterShopFormState::storeTypeText() const
{
    return state().storeTypeId ? QString::number(*state().storeTypeId) : QString();
}

void RegisterShopFormState::chooseStoreType(const QString &storeTypeId)
{
    bool number = false;
    const int id = storeTypeId.toInt(&number);
    change([&](RegisterShopFormValues &values) {
        // "3" stores 3; an empty or non-numeric id clears the choice instead of storing 0.
        values.storeTypeId = number ? std::optional<int>(id) : std::nullopt;
    });
}

void RegisterShopFormState::setShopName(const QString &shopName)
{
    change([&](RegisterShopFormValues &values) { values.shopName = shopName; });
}

void RegisterShopFormState::setAddress(const QString &address)
{
    change([&](RegisterShopFormValues &values) { values.address = address; });
}

void RegisterShopFormState::setPincode(const QString &pincode)
{
    change([&](RegisterShopFormValues &values) { values.pincode = pincode; });
}

void RegisterShopFormState::setPlaces(StateCityPicker *places)
{
    // Dropped first, or a replaced picker would go on raising hintsChanged here.
    disconnect(m_placesConnection);
    m_places = places;
    if (places)
        m_placesConnection =
            connect(places, &CubitBase::stateChanged, this, &RegisterShopFormState::hintsChanged);
    // Swapping or removing the picker changes the hints without a state change of the picker, so
    // they are announced here.
    emit hintsChanged();
}

void RegisterShopFormState::pinLocation(double latitude, double longitude)
{
    detachReported(resolveAddress(latitude, longitude));
}

void RegisterShopFormState::setGeocoder(std::shared_ptr<ReverseGeocodingClient> geocoder)
{
    m_geocoder = std::move(geocoder);
}

QCoro::Task<void> RegisterShopFormState::resolveAddress(double latitude, double longitude)
{
    const auto alive = guard();
    // Point and Loading are emitted together before the wait; the later edit touches just the
    // status, so the pin stays even when no address comes.
    change([&](RegisterShopFormValues &values) {
        values.latitude = latitude;
        values.longitude = longitude;
        values.resolveStatus = ActionStatus::Loading;
    });
    const bool found = co_await applyAddress(latitude, longitude);
    // The object may be gone after the wait, so this is tested before the state is touched again.
    if (!alive)
        co_return;
    change([found](RegisterShopFormValues &values) {
        values.resolveStatus = found ? ActionStatus::Success : ActionStatus::Failure;
    });
}

QCoro::Task<bool> RegisterShopFormState::applyAddress(double latitude, double longitude)
{
    const auto alive = guard();
    if (!m_geocoder)
        m_geocoder = std::make_shared<ReverseGeocodingClient>();
    // The local copy keeps the client alive during the lookup, even if setGeocoder() replaces it
    // meanwhile.
    const auto geocoder = m_geocoder;
    auto lookUp = geocoder->lookUp(latitude, longitude);
    const std::optional<GeocodedAddress> found = co_await std::move(lookUp);
    if (!alive || !found)
        co_return false;
    change([&](RegisterShopFormValues &values) {
        // Parts missing from the answer leave what was typed in place.
        if (!found->addressLine.isEmpty())
            values.address = found->addressLine;
        if (!found->postcode.isEmpty() && !found->pincodeDigits().isEmpty())
            values.pincode = found->pincodeDigits();
    });
    if (m_places && !found->state.isEmpty())
        m_places->wantPlace(found->state, found->city);
    // True means that an answer came, even if its parts were empty and nothing was filled in.
    co_return true;
}

QString RegisterShopFormState::stateHint() const
{
    // A reload over a list that already has states keeps the normal hint.
    if (m_places && m_places->statesStatus() == ActionStatus::Loading &&
        m_places->state().states.isEmpty())
        return QStringLiteral("Loading…");
    return QStringLiteral("Select state");
}

QString RegisterShopFormState::cityHint() const
{
    if (!m_places || m_places->stateId().isEmpty())
        return QStringLiteral("Select state first");
    if (m_places->citiesStatus() == ActionStatus::Loading)
        return QStringLiteral("Loading…");
    return QStringLiteral("Select city");
}

QString RegisterShopFormState::locationText() const
{
    // Tested before the pin, since both are set at once: 12.34567, 76.54321 first reads "Resolving
    // address…", then "Pinned: 12.3457, 76.5432", also after a failed lookup.
    if (state().resolveStatus == ActionStatus::Loading)
        return QStringLiteral("Resolving address…");
    if (hasPin())
        return QStringLiteral("Pinned: %1, %2")
            .arg(QString::number(*state().latitude, 'f', 4),
                 QString::number(*state().longitude, 'f', 4));
    return QStringLiteral("Mark shop on map (optional)");
}
