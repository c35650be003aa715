/*
 * Drives the shop form for creating and editing: it fills the text fields and the state and city
 * picker, validates them and saves the result. Text lives in m_fields, the chosen places in
 * m_places and the rest in ShopFormState, while m_shop keeps the loaded shop as the base for
 * saving. A map pin starts an address lookup that writes into the same fields. Submitting runs
 * validate(), then save(), which creates or updates by the editing flag and refreshes the shop
 * list on success.
 */
#include "features/shops/presentation/cubits/shop_form_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/active_shop_switch.h"
#include "core/services/geo/geo_directory.h"
#include "core/services/location/reverse_geocoding_client.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/phone_utils.h"
#include "core/widgets/state_city_picker.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>

namespace ShopFormDetail {

// These names are the keys of the form model and also select the rule in checkField, so a field
// must be known under the same name in both places.
const QString name = QStringLiteral("name");
const QString address = QStringLiteral("address");
const QString pincode = QStringLiteral("pincode");
const QString phone = QStringLiteral("phone");
const QString email = QStringLiteral("email");
const QString panNumber = QStringLiteral("panNumber");
const QString gstin = QStringLiteral("gstin");

// Succeeds on a match anywhere in the text; patterns meant for the whole text must carry ^ and $.
bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// A pincode as typed, blanks between its digits allowed ("411 030").
QString pincodeDigits(const QString &text)
{
    // Removes plain spaces only, so "411 030" becomes "411030" while a dash stays and fails the
    // digit check.
    QString digits = text;
    digits.remove(u' ');
    return digits;
}

// Turns an emptied form field into an absent value, so that an optional shop field is not stored
// as an empty string.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The repository is looked up now, but the callbacks look up their services when called, so
// hasActiveShop sees the selection as it is at saving time.
ShopFormCubit::Sources registrySources()
{
    return {
        .repository = sl<ShopsRepository>(),
        .geocoder = std::make_shared<ReverseGeocodingClient>(),
        .hasActiveShop = [] { return !sl<AuthLocalProvider>()->activeShopId().isEmpty(); },
        .selectShop = [](const QString &id,
                         const QString &shopName) { sl<ActiveShopSwitch>()->select(id, shopName); },
        .refreshShops = [] { sl<ShopListingCubit>()->startRefresh(); },
    };
}

} // namespace ShopFormDetail

ShopFormCubit::ShopFormCubit(QObject *parent)
    : ShopFormCubit(ShopFormDetail::registrySources(), parent)
{
}

// The picker is given m_sources.repository, not sources.repository, which has been moved from by
// then. This needs m_sources to be declared before m_places in the class, since members are
// initialised in declaration order.
ShopFormCubit::ShopFormCubit(Sources sources, QObject *parent)
    : Cubit(ShopFormState(), parent)
    , m_sources(std::move(sources))
    , m_fields(new FormModel(this))
    , m_places(new StateCityPicker(m_sources.repository, this))
{
    namespace d = ShopFormDetail;
    // Fields must be added here before fillFrom, text or validate look them up by name.
    for (const QString &field :
         {d::name, d::address, d::pincode, d::phone, d::email, d::panNumber, d::gstin})
        m_fields->add(field);
}

ShopFormCubit::~ShopFormCubit() = default;

void ShopFormCubit::startNew()
{
    m_places->load();
}

void ShopFormCubit::startEdit(const QVariant &shop, const QString &id)
{
    ShopFormState next = state();
    next.editing = true;
    // A variant that holds a Shop fills the form without a request; otherwise the shop is loaded
    // by id.
    if (shop.metaType() == QMetaType::fromType<Shop>()) {
        const Shop given = shop.value<Shop>();
        m_shopId = given.id;
        fillFrom(given, next);
        next.loadStatus = ActionStatus::Success;
        emitState(std::move(next));
        return;
    }
    emitState(std::move(next));
    m_shopId = id;
    retryLoad();
}

void ShopFormCubit::retryLoad()
{
    // Uses the id remembered by startEdit, so a view can try again without passing it.
    detach(loadShop(m_shopId));
}

// The id is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first co_await.
QCoro::Task<void> ShopFormCubit::loadShop(QString id)
{
    const Guard alive = guard();
    ShopFormState loading = state();
    loading.editing = true;
    loading.loadStatus = ActionStatus::Loading;
    emitState(std::move(loading));
    const auto repository = m_sources.repository;
    auto call = repository->getShopDetails(std::move(id));
    const Either<Failure, Shop> result = co_await std::move(call);
    if (!alive)
        co_return;
    // Taken afresh after the wait, so changes made to the form state meanwhile are kept.
    ShopFormState next = state();
    if (result.isLeft()) {
        // Only the status reports the failure; the fields and m_shop stay as they were.
        next.loadStatus = ActionStatus::Failure;
        emitState(std::move(next));
        co_return;
    }
    fillFrom(result.rightValue(), next);
    next.loadStatus = ActionStatus::Success;
    emitState(std::move(next));
}

// Writes the fields, the picker and m_shop directly but only prepares `next`; the caller has to
// emit it. Absent optional values become empty text.
void ShopFormCubit::fillFrom(const Shop &shop, ShopFormState &next)
{
    namespace d = ShopFormDetail;
    // Kept whole, because an update sends all fields of the shop, including those the form does
    // not show, such as slug and logo.
    m_shop = shop;
    m_fields->field(d::name)->setText(shop.name);
    m_fields->field(d::address)->setText(shop.address);
    m_fields->field(d::pincode)->setText(shop.pincode.value_or(QString()));
    m_fields->field(d::phone)->setText(shop.phone.value_or(QString()));
    m_fields->field(d::email)->setText(shop.email.value_or(QString()));
    m_fields->field(d::panNumber)->setText(shop.panNumber.value_or(QString()));
    m_fields->field(d::gstin)->setText(shop.gstin.value_or(QString()));
    next.shopName = shop.name;
    next.isActive = shop.isActive;
    next.latitude = shop.latitude;
    next.longitude = shop.longitude;
    // The picker is asked for a place by id text here, whereas resolveAddress asks by name. A shop
    // without a state just loads the list; one without a city passes an empty city.
    if (shop.stateId)
        m_places->wantPlace(QString::number(*shop.stateId),
                            shop.cityId ? QString::number(*shop.cityId) : QString());
    else
        m_places->load();
}

void ShopFormCubit::setActive(bool active)
{
    ShopFormState next = state();
    next.isActive = active;
    emitState(std::move(next));
}

void ShopFormCubit::pinLocation(double latitude, double longitude)
{
    detach(resolveAddress(latitude, longitude));
}

QCoro::Task<void> ShopFormCubit::resolveAddress(double latitude, double longitude)
{
    namespace d = ShopFormDetail;
    const Guard alive = guard();
    ShopFormState looking = state();
    // The pinned coordinates are stored before the lookup, so they are kept and saved even when no
    // address is found.
    looking.latitude = latitude;
    looking.longitude = longitude;
    looking.resolveStatus = ActionStatus::Loading;
    emitState(std::move(looking));
    const auto geocoder = m_sources.geocoder;
    std::optional<GeocodedAddress> found;
    // Without a geocoder `found` stays empty and the lookup counts as failed.
    if (geocoder) {
        auto lookUp = geocoder->lookUp(latitude, longitude);
        found = co_await std::move(lookUp);
    }
    if (!alive)
        co_return;
    ShopFormState looked = state();
    looked.resolveStatus = found ? ActionStatus::Success : ActionStatus::Failure;
    emitState(std::move(looked));
    if (!found)
        co_return;
    // Only the parts the lookup returned overwrite the form; an empty part leaves what the user
    // typed.
    if (!found->addressLine.isEmpty())
        m_fields->field(d::address)->setText(found->addressLine);
    if (!found->pincodeDigits().isEmpty())
        m_fields->field(d::pincode)->setText(found->pincodeDigits());
    // The city is applied only along with a state, as the picker's city depends on it.
    if (!found->state.isEmpty())
        m_places->wantPlace(found->state, found->city);
}

void ShopFormCubit::chooseState(const QString &id)
{
    m_places->selectState(id);
    ShopFormState next = state();
    // Choosing a state clears its error at once instead of waiting for the next validate().
    next.stateError.clear();
    emitState(std::move(next));
}

void ShopFormCubit::chooseCity(const QString &id)
{
    m_places->selectCity(id);
    ShopFormState next = state();
    next.cityError.clear();
    emitState(std::move(next));
}

// Returns the translated error text, or an empty string when the value passes. Name, address and
// pincode are required; the other fields are checked only when they hold something besides blanks.
QString ShopFormCubit::checkField(const QString &field, const QString &text)
{
    namespace d = ShopFormDetail;
    const QString trimmed = text.trimmed();
    const auto tr = [](const char *key) { return AppLocalizations::tr(QString::fromLatin1(key)); };
    if (field == d::name && trimmed.isEmpty())
        return tr("err_shop_name");
    if (field == d::address && trimmed.isEmpty())
        return tr("err_shop_address");
    if (field == d::pincode) {
        if (trimmed.isEmpty())
            return tr("field_required");
        // "411 030" is reduced to "411030" and passes; five digits fail. shopToSave strips the
        // spaces the same way, so the checked form is the stored one.
        if (!d::matches(QStringLiteral("^[0-9]{6}$"), d::pincodeDigits(trimmed)))
            return tr("shop_pincode_invalid");
    }
    // The ten-digit rule applies to the normalised number, which is also what shopToSave stores.
    if (field == d::phone && !trimmed.isEmpty() &&
        !d::matches(QStringLiteral("^[0-9]{10}$"), normalizePhone(trimmed)))
        return tr("valid_phone");
    if (field == d::email && !trimmed.isEmpty() &&
        !d::matches(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"), trimmed))
        return tr("shop_email_invalid");
    // Checked in upper case, so "abcde1234f" passes as five letters, four digits and a letter;
    // shopToSave stores it in upper case too.
    if (field == d::panNumber && !trimmed.isEmpty() &&
        !d::matches(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"), trimmed.toUpper()))
        return tr("profile_pan_invalid");
    // The groups add up to 2 + 5 + 4 + 1 + 3 = 15 characters, again compared in upper case.
    if (field == d::gstin && !trimmed.isEmpty() &&
        !d::matches(QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[A-Z0-9]{3}$"),
                    trimmed.toUpper()))
        return tr("shop_gstin_invalid");
    return {};
}

// Keeps the ASCII letters and digits in upper case and cuts them to six: "Café 24x7 Store" gives
// "CAF24X7STORE", then "CAF24X". A name without such characters gives no prefix.
std::optional<QString> ShopFormCubit::invoicePrefixFor(const QString &name)
{
    QString prefix;
    for (const QChar c : name) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            prefix.append(c.toUpper());
    }
    return ShopFormDetail::nonEmpty(prefix.left(6));
}

bool ShopFormCubit::validate()
{
    // Stored rather than returned early, so the picker is checked even when a field fails and the
    // errors show together.
    const bool fieldsPass = m_fields->check(
        [](const FormField &field) { return checkField(field.name(), field.text()); });
    // The picker's choices are checked with the fields, and shown under its drop-downs.
    const QString required = AppLocalizations::tr(QStringLiteral("field_required"));
    ShopFormState next = state();
    // Assigned in both cases, so an error from an earlier attempt disappears once a state is
    // chosen.
    next.stateError = m_places->stateId().isEmpty() ? required : QString();
    next.cityError = m_places->cityId().isEmpty() ? required : QString();
    const bool placesPass = next.stateError.isEmpty() && next.cityError.isEmpty();
    emitState(std::move(next));
    return fieldsPass && placesPass;
}

QString ShopFormCubit::text(const QString &field) const
{
    return m_fields->field(field)->trimmed();
}

// Builds the shop from the current form without changing it. It relies on validate() having
// passed; by itself it checks nothing beyond whether the place ids are numbers.
Shop ShopFormCubit::shopToSave() const
{
    namespace d = ShopFormDetail;
    // Starting from the loaded shop carries over its id and the fields the form does not edit; a
    // new shop starts from the defaults with an empty id.
    Shop shop = m_shop.value_or(Shop{});
    shop.name = text(d::name);
    shop.address = text(d::address);
    shop.pincode = d::pincodeDigits(text(d::pincode));
    const QString phone = text(d::phone);
    // Empty text bypasses normalizePhone and is stored as no phone.
    shop.phone = d::nonEmpty(phone.isEmpty() ? phone : normalizePhone(phone));
    shop.email = d::nonEmpty(text(d::email));
    shop.panNumber = d::nonEmpty(text(d::panNumber).toUpper());
    shop.gstin = d::nonEmpty(text(d::gstin).toUpper());
    bool number = false;
    // toInt sets the flag anew on both calls, so the state's result does not affect the city's. An
    // empty or non-numeric id clears the field.
    const int stateId = m_places->stateId().toInt(&number);
    shop.stateId = number ? std::optional<int>(stateId) : std::nullopt;
    const int cityId = m_places->cityId().toInt(&number);
    shop.cityId = number ? std::optional<int>(cityId) : std::nullopt;
    shop.isActive = state().isActive;
    shop.latitude = state().latitude;
    shop.longitude = state().longitude;
    // Only a new shop gets a prefix derived from its name; renaming an existing one leaves its
    // stored prefix alone.
    if (!m_shop) {
        shop.invoicePrefix = invoicePrefixFor(m_fields->field(d::name)->text());
    }
    return shop;
}

void ShopFormCubit::submit()
{
    // Ignores a second submit while one is running. QCoro tasks start at once and save() sets
    // Loading before its first co_await, so the status is already in place when submit() returns.
    if (state().status == ActionStatus::Loading)
        return;
    if (!validate())
        return;
    detach(runSubmit());
}

QCoro::Task<void> ShopFormCubit::runSubmit()
{
    auto saving = save();
    co_await std::move(saving);
}

QCoro::Task<bool> ShopFormCubit::save()
{
    const Guard alive = guard();
    ShopFormState saving = state();
    saving.status = ActionStatus::Loading;
    saving.errorMessage.clear();
    emitState(std::move(saving));
    // A snapshot taken before the wait: text typed while the request runs is not part of this
    // save.
    const Shop shop = shopToSave();
    const auto repository = m_sources.repository;
    std::optional<Failure> failure;
    std::optional<Shop> created;
    if (state().editing) {
        auto update = repository->updateShop(shop);
        auto call = std::move(update);
        const Either<Failure, bool> result = co_await std::move(call);
        if (result.isLeft())
            failure = result.leftValue();
    } else {
        auto create = repository->createShop(shop);
        auto call = std::move(create);
        const Either<Failure, Shop> result = co_await std::move(call);
        if (result.isLeft())
            failure = result.leftValue();
        else
            created = result.rightValue();
    }
    // With the form gone, the result is still reported, but no member, state or callback is
    // touched.
    if (!alive)
        co_return !failure;
    ShopFormState done = state();
    if (failure) {
        done.status = ActionStatus::Failure;
        // A message starting with "err_" is treated as a translation key; other messages are shown
        // as received.
        done.errorMessage = failure->message.startsWith(QLatin1String("err_"))
                                ? AppLocalizations::tr(failure->message)
                                : failure->message;
        emitState(std::move(done));
        co_return false;
    }
    // Only a newly created shop is selected, and only when none is active, so adding a second shop
    // does not switch the user away. The callbacks are tested first because Sources may leave them
    // unset, and calling an empty std::function throws.
    if (created && m_sources.hasActiveShop && m_sources.selectShop && !m_sources.hasActiveShop())
        m_sources.selectShop(created->id, created->name);
    // Started before Success is emitted, so the list is already reloading when a view reacts to
    // the saved form.
    if (m_sources.refreshShops)
        m_sources.refreshShops();
    done.status = ActionStatus::Success;
    emitState(std::move(done));
    co_return true;
}
