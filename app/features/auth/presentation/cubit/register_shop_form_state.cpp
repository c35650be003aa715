/*
 * Keeps the registration form's values as one state that each edit replaces, and fills part of it
 * from a map pin. Pinning stores the coordinates at once, then looks up the address and goes on in
 * order: address and pincode, then the state, then the city once that state's cities have loaded.
 * The state and city lists belong to a separate ShopFormCubit, whose changes also refresh the
 * hints. A step that finds no match ends the chain and keeps what was set so far.
 */
#include "features/auth/presentation/cubit/register_shop_form_state.h"

#include "features/shops/data/geocoding/reverse_geocoding_client.h"
#include "features/shops/domain/entities/geo_entries.h"
#include "features/shops/presentation/cubit/shop_form_cubit.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegisterShopForm, "auth.register")

namespace {
void registerShopFormLogLookupError(const char *error)
{
    qCDebug(lcRegisterShopForm).noquote() << "Error fetching address:" << error;
}
} // namespace

RegisterShopFormState::RegisterShopFormState(QObject *parent)
    : Cubit(RegisterShopFormValues(), parent)
{
    // The city hint follows the selection.
    connect(this, &CubitBase::stateChanged, this, &RegisterShopFormState::hintsChanged);
}

RegisterShopFormState::~RegisterShopFormState() = default;

// Edits a copy and emits it whole, so listeners see one change per call even when several values
// move together. Selecting a state, for example, never shows the new state with the old city.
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

void RegisterShopFormState::selectStoreType(int storeTypeId)
{
    change([&](RegisterShopFormValues &values) {
        // -1 clears the choice, while 0 is kept as an id.
        values.storeTypeId = storeTypeId >= 0 ? std::optional<int>(storeTypeId) : std::nullopt;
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

void RegisterShopFormState::setShopForm(ShopFormCubit *shopForm)
{
    if (shopForm == m_shopForm)
        return;
    // The old cubit must stop driving the hints before the new one is connected. On the first call
    // the connection is still empty, and disconnecting it does nothing.
    disconnect(m_shopFormConnection);
    m_shopForm = shopForm;
    if (shopForm)
        m_shopFormConnection =
            connect(shopForm, &CubitBase::stateChanged, this, &RegisterShopFormState::hintsChanged);
    emit shopFormChanged();
    // The new cubit may already hold lists or be loading, so the hints are refreshed without
    // waiting for its next change.
    emit hintsChanged();
}

void RegisterShopFormState::selectState(int stateId)
{
    change([&](RegisterShopFormValues &values) {
        values.stateId = stateId >= 0 ? std::optional<int>(stateId) : std::nullopt;
        // A city belongs to its state, so it goes with any state selection, even when the same
        // state is picked again.
        values.cityId.reset();
    });
    // Reads the value just emitted: after -1 it is empty and no cities are requested.
    if (state().stateId && m_shopForm)
        detachReported(m_shopForm->loadCities(*state().stateId));
}

void RegisterShopFormState::selectCity(int cityId)
{
    change([&](RegisterShopFormValues &values) {
        values.cityId = cityId >= 0 ? std::optional<int>(cityId) : std::nullopt;
    });
}

void RegisterShopFormState::pinLocation(double latitude, double longitude)
{
    detachReported(resolveAddress(latitude, longitude));
}

void RegisterShopFormState::setGeocoder(std::shared_ptr<ReverseGeocodingClient> geocoder)
{
    m_geocoder = std::move(geocoder);
}

// Wraps the lookup in the resolving flag. The pin is stored before the first await, so it stays
// even when the lookup finds nothing.
QCoro::Task<void> RegisterShopFormState::resolveAddress(double latitude, double longitude)
{
    const auto alive = guard();
    change([&](RegisterShopFormValues &values) {
        values.latitude = latitude;
        values.longitude = longitude;
        values.resolving = true;
    });
    co_await applyAddress(latitude, longitude);
    // The object may have gone during the await, so the guard is checked before the state is
    // touched again.
    if (!alive)
        co_return;
    // Reached after a failed lookup too, because applyAddress catches standard exceptions itself.
    change([](RegisterShopFormValues &values) { values.resolving = false; });
}

QCoro::Task<void> RegisterShopFormState::applyAddress(double latitude, double longitude)
{
    const auto alive = guard();
    if (!m_geocoder)
        m_geocoder = std::make_shared<ReverseGeocodingClient>();
    // The local copy keeps the client alive across the await, even if setGeocoder replaces the
    // member meanwhile.
    const auto geocoder = m_geocoder;
    try {
        const std::optional<GeocodedAddress> found =
            co_await geocoder->reverse(latitude, longitude);
        if (!alive || !found)
            co_return;
        change([&](RegisterShopFormValues &values) {
            // Empty answers leave what the user typed. A postcode that yields no pincode digits
            // counts as empty.
            if (!found->addressLine.isEmpty())
                values.address = found->addressLine;
            if (!found->postcode.isEmpty() && !found->pincodeDigits().isEmpty())
                values.pincode = found->pincodeDigits();
        });

        ShopFormCubit *const shopForm = m_shopForm;
        // Names can only be matched against a loaded list. Without one the lookup stops here, with
        // just the address and pincode filled.
        if (found->state.isEmpty() || !shopForm || shopForm->state().states.isEmpty())
            co_return;
        const std::optional<int> stateId =
            GeoEntries::matchByName(shopForm->state().states, found->state);
        if (!stateId)
            co_return;
        // Set directly rather than through selectState, which would start its own detached city
        // load; the load below has to be awaited.
        change([&](RegisterShopFormValues &values) {
            values.stateId = stateId;
            values.cityId.reset();
        });
        // The shop form is a separate object that can go during the load, so it needs its own
        // guard besides this one's.
        const auto shopFormAlive = shopForm->guard();
        co_await shopForm->loadCities(*stateId);
        if (!alive || !shopFormAlive || found->city.isEmpty())
            co_return;
        // The match must come after the await, when the cubit's list holds the cities of the state
        // just set.
        const std::optional<int> cityId =
            GeoEntries::matchByName(shopForm->state().cities, found->city);
        if (!cityId)
            co_return;
        change([&](RegisterShopFormValues &values) { values.cityId = cityId; });
    } catch (const std::exception &error) {
        // Uses no member, so it is valid even if this object went while the lookup ran. The user
        // sees no error, and values already filled stay.
        registerShopFormLogLookupError(error.what());
    }
}

QString RegisterShopFormState::stateHint() const
{
    // isGeoLoading serves the city hint as well, so the empty list is what tells a first load of
    // the states from a load of cities.
    if (m_shopForm && m_shopForm->isGeoLoading() && m_shopForm->state().states.isEmpty())
        return QStringLiteral("Loading…");
    return QStringLiteral("Select state");
}

QString RegisterShopFormState::cityHint() const
{
    // Checked first, so a load in progress shows here only once a state is selected.
    if (!state().stateId)
        return QStringLiteral("Select state first");
    if (m_shopForm && m_shopForm->isGeoLoading())
        return QStringLiteral("Loading…");
    return QStringLiteral("Select city");
}

QString RegisterShopFormState::locationText() const
{
    if (state().resolving)
        return QStringLiteral("Resolving address…");
    // hasPin needs both coordinates, which makes the dereferences below valid. Four decimals are
    // shown, so 12.97159 reads 12.9716.
    if (hasPin())
        return QStringLiteral("Pinned: %1, %2")
            .arg(QString::number(*state().latitude, 'f', 4),
                 QString::number(*state().longitude, 'f', 4));
    return QStringLiteral("Mark shop on map (optional)");
}
