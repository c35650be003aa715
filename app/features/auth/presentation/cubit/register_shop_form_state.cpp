#include "features/auth/presentation/cubit/register_shop_form_state.h"

#include "features/shops/data/geocoding/reverse_geocoding_client.h"
#include "features/shops/domain/entities/geo_entries.h"
#include "features/shops/presentation/cubit/shop_form_cubit.h"
#include "platform/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegisterShopForm, "auth.register")

namespace {
void registerShopFormLogLookupError(const char *error)
{
    qCDebug(lcRegisterShopForm).noquote() << "Error fetching address:" << error;
}
} // namespace

RegisterShopFormState::RegisterShopFormState(QObject *parent)
    : QObject(parent)
{
}

RegisterShopFormState::~RegisterShopFormState() = default;

void RegisterShopFormState::setShopForm(ShopFormCubit *shopForm)
{
    if (shopForm == m_shopForm)
        return;
    disconnect(m_shopFormConnection);
    m_shopForm = shopForm;
    if (shopForm)
        m_shopFormConnection =
            connect(shopForm, &CubitBase::stateChanged, this, &RegisterShopFormState::hintsChanged);
    emit shopFormChanged();
    emit hintsChanged();
}

void RegisterShopFormState::selectState(int stateId)
{
    m_stateId = stateId >= 0 ? std::optional<int>(stateId) : std::nullopt;
    m_cityId.reset();
    emit selectionChanged();
    emit hintsChanged();
    if (m_stateId && m_shopForm)
        detach(m_shopForm->loadCities(*m_stateId));
}

void RegisterShopFormState::selectCity(int cityId)
{
    m_cityId = cityId >= 0 ? std::optional<int>(cityId) : std::nullopt;
    emit selectionChanged();
}

void RegisterShopFormState::pinLocation(double latitude, double longitude)
{
    detach(resolveAddress(latitude, longitude));
}

void RegisterShopFormState::setGeocoder(std::shared_ptr<ReverseGeocodingClient> geocoder)
{
    m_geocoder = std::move(geocoder);
}

QCoro::Task<void> RegisterShopFormState::resolveAddress(double latitude, double longitude)
{
    const QPointer<RegisterShopFormState> self(this);
    m_latitude = latitude;
    m_longitude = longitude;
    m_resolving = true;
    emit pinChanged();
    co_await applyAddress(latitude, longitude);
    if (!self)
        co_return;
    m_resolving = false;
    emit pinChanged();
}

QCoro::Task<void> RegisterShopFormState::applyAddress(double latitude, double longitude)
{
    const QPointer<RegisterShopFormState> self(this);
    if (!m_geocoder)
        m_geocoder = std::make_shared<ReverseGeocodingClient>();
    const auto geocoder = m_geocoder;
    try {
        const std::optional<GeocodedAddress> found =
            co_await geocoder->reverse(latitude, longitude);
        if (!self || !found)
            co_return;
        if (!found->addressLine.isEmpty())
            setText(m_address, found->addressLine, &RegisterShopFormState::addressChanged);
        if (!found->postcode.isEmpty() && !found->pincodeDigits().isEmpty())
            setText(m_pincode, found->pincodeDigits(), &RegisterShopFormState::pincodeChanged);

        const QPointer<ShopFormCubit> shopForm = m_shopForm;
        if (found->state.isEmpty() || !shopForm || shopForm->state().states.isEmpty())
            co_return;
        const std::optional<int> stateId =
            GeoEntries::matchByName(shopForm->state().states, found->state);
        if (!stateId)
            co_return;
        m_stateId = stateId;
        m_cityId.reset();
        emit selectionChanged();
        emit hintsChanged();
        co_await shopForm->loadCities(*stateId);
        if (!self || !shopForm || found->city.isEmpty())
            co_return;
        const std::optional<int> cityId =
            GeoEntries::matchByName(shopForm->state().cities, found->city);
        if (!cityId)
            co_return;
        m_cityId = cityId;
        emit selectionChanged();
    } catch (const std::exception &error) {
        registerShopFormLogLookupError(error.what());
    }
}

void RegisterShopFormState::setText(QString &field, const QString &value,
                                    void (RegisterShopFormState::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

QString RegisterShopFormState::stateHint() const
{
    if (m_shopForm && m_shopForm->isGeoLoading() && m_shopForm->state().states.isEmpty())
        return QStringLiteral("Loading…");
    return QStringLiteral("Select state");
}

QString RegisterShopFormState::cityHint() const
{
    if (!m_stateId)
        return QStringLiteral("Select state first");
    if (m_shopForm && m_shopForm->isGeoLoading())
        return QStringLiteral("Loading…");
    return QStringLiteral("Select city");
}

QString RegisterShopFormState::locationText() const
{
    if (m_resolving)
        return QStringLiteral("Resolving address…");
    if (hasPin())
        return QStringLiteral("Pinned: %1, %2")
            .arg(QString::number(*m_latitude, 'f', 4), QString::number(*m_longitude, 'f', 4));
    return QStringLiteral("Mark shop on map (optional)");
}
