/*
 * Drives the form that adds or edits a seller. start fills the fields when it is given a Seller
 * and loads the shops; submit checks the fields and the chosen shop, then save sends the data and
 * publishes its progress through the state. m_seller, set only in start, tells editing from adding
 * and supplies the values save doesn't take from the form. The coroutines that wait on a
 * repository hold a guard and a copy of its pointer, because the form may be destroyed meanwhile.
 */
#include "features/sellers/presentation/cubits/seller_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/phone_utils.h"
#include "features/sellers/domain/repositories/sellers_repository.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>

namespace SellerFormDetail {

const QString firstName = QStringLiteral("firstName");
const QString lastName = QStringLiteral("lastName");
const QString phone = QStringLiteral("phone");
const QString email = QStringLiteral("email");
const QString password = QStringLiteral("password");

QString tr(const char *key)
{
    return AppLocalizations::tr(QString::fromLatin1(key));
}

} // namespace SellerFormDetail

SellerForm::SellerForm(QObject *parent)
    : SellerForm(sl<SellersRepository>(), sl<ShopsRepository>(), parent)
{
}

SellerForm::SellerForm(std::shared_ptr<SellersRepository> sellers,
                       std::shared_ptr<ShopsRepository> shops, QObject *parent)
    : Cubit(SellerFormState(), parent)
    , m_sellers(std::move(sellers))
    , m_shopsRepository(std::move(shops))
    , m_fields(new FormModel(this))
    , m_shops(new ListModel<ChoiceOption>(this))
{
    namespace d = SellerFormDetail;
    for (const QString &field : {d::firstName, d::lastName, d::phone, d::email, d::password})
        m_fields->add(field);
}

SellerForm::~SellerForm() = default;

void SellerForm::start(const QVariant &seller)
{
    namespace d = SellerFormDetail;
    // A variant of another type, such as an invalid one, changes no field, so a fresh form stays
    // in add mode.
    if (seller.metaType() == QMetaType::fromType<Seller>()) {
        m_seller = seller.value<Seller>();
        m_fields->field(d::firstName)->setText(m_seller->firstName);
        m_fields->field(d::lastName)->setText(m_seller->lastName);
        m_fields->field(d::phone)->setText(m_seller->phone);
        m_fields->field(d::email)->setText(m_seller->email);
        SellerFormState next = state();
        next.shopId = m_seller->shopId.value_or(QString());
        next.isActive = m_seller->isActive;
        next.editing = true;
        emitState(std::move(next));
    }
    detach(loadShops());
}

QCoro::Task<void> SellerForm::loadShops()
{
    const Guard alive = guard();
    const auto repository = m_shopsRepository;
    const Either<Failure, QList<Shop>> result = co_await repository->getShops();
    // The form may be gone after the wait, so no member may be touched before this test.
    if (!alive)
        co_return;
    // After a failed first load the list has no rows, so submit finds no known shop and won't
    // save.
    if (result.isLeft()) {
        SellerFormState next = state();
        next.shopError = result.leftValue().message;
        emitState(std::move(next));
        co_return;
    }
    QList<ChoiceOption> options;
    for (const Shop &shop : result.rightValue())
        options.append({.value = shop.id, .label = shop.name});
    m_shops->setRows(std::move(options));
}

void SellerForm::chooseShop(const QString &shopId)
{
    SellerFormState next = state();
    next.shopId = shopId;
    next.shopError.clear();
    emitState(std::move(next));
}

void SellerForm::setActive(bool active)
{
    SellerFormState next = state();
    next.isActive = active;
    emitState(std::move(next));
}

QString SellerForm::text(const QString &field) const
{
    return m_fields->field(field)->trimmed();
}

QString SellerForm::checkField(const FormField &field) const
{
    namespace d = SellerFormDetail;
    const QString value = field.trimmed();
    if (field.name() == d::firstName && value.isEmpty())
        return d::tr("seller_first_name_required");
    if (field.name() == d::lastName && value.isEmpty())
        return d::tr("seller_last_name_required");
    // The phone is sent only with a new seller, so only a new seller's phone is checked.
    if (field.name() == d::phone && !editing()) {
        if (value.isEmpty())
            return d::tr("err_phone_empty");
        // The length is measured on the normalized phone, the same form that save sends.
        if (normalizePhone(value).size() != 10)
            return d::tr("valid_phone");
    }
    if (field.name() == d::email) {
        if (value.isEmpty())
            return d::tr("seller_email_required");
        if (!QRegularExpression(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$")).match(value).hasMatch())
            return d::tr("valid_email");
    }
    if (field.name() == d::password && !editing() && value.isEmpty())
        return d::tr("seller_password_required");
    return {};
}

void SellerForm::submit()
{
    // QCoro tasks run at once up to their first suspension, so save has set Loading before submit
    // returns and a second tap stops here.
    if (state().status == ActionStatus::Loading)
        return;
    const bool fieldsPass =
        m_fields->check([this](const FormField &field) { return checkField(field); });
    const QString shopId = state().shopId;
    // The id has to be among the loaded shops, so until they arrive even the shop of an edited
    // seller is refused.
    const bool knownShop =
        m_shops->rows().end() !=
        std::find_if(m_shops->rows().begin(), m_shops->rows().end(),
                     [&](const ChoiceOption &shop) { return shop.value == shopId; });
    SellerFormState next = state();
    next.shopError = knownShop ? QString() : SellerFormDetail::tr("seller_shop_required");
    emitState(std::move(next));
    if (fieldsPass && knownShop)
        detach(runSubmit());
}

QCoro::Task<void> SellerForm::runSubmit()
{
    auto saving = save();
    co_await std::move(saving);
}

QCoro::Task<bool> SellerForm::save()
{
    namespace d = SellerFormDetail;
    const Guard alive = guard();
    SellerFormState saving = state();
    saving.status = ActionStatus::Loading;
    saving.errorMessage.clear();
    emitState(std::move(saving));
    const QString shopId = state().shopId;
    // When editing, the copy of the stored seller carries the id, the phone and the rest along;
    // only the members set below change.
    Seller seller = m_seller.value_or(Seller{});
    seller.firstName = text(d::firstName);
    seller.lastName = text(d::lastName);
    seller.email = text(d::email);
    seller.isActive = state().isActive;
    if (!m_seller)
        seller.phone = normalizePhone(text(d::phone));
    const QString password = text(d::password);
    const auto repository = m_sellers;
    std::optional<Failure> failure;
    if (m_seller && !m_seller->id.isEmpty()) {
        // A password of blanks is trimmed to empty and passed as nullopt, which the repository
        // leaves out of the update.
        auto call = repository->updateSeller(
            seller, password.isEmpty() ? std::nullopt : std::optional(password), shopId);
        const Either<Failure, bool> result = co_await std::move(call);
        if (result.isLeft())
            failure = result.leftValue();
    } else {
        auto call = repository->addSeller(seller, password, shopId);
        const Either<Failure, bool> result = co_await std::move(call);
        if (result.isLeft())
            failure = result.leftValue();
    }
    if (!alive)
        co_return !failure;
    // The state is read again because the shop or the active switch may have changed during the
    // wait; reusing an earlier copy would undo that.
    SellerFormState done = state();
    done.status = failure ? ActionStatus::Failure : ActionStatus::Success;
    done.errorMessage = failure ? failure->message : QString();
    // After a failure the password stays in its field, so the user can submit again without
    // retyping it.
    if (!failure) {
        // The password leaves no copy behind once it was sent.
        m_fields->field(d::password)->setText(QString());
    }
    // The outcome is emitted last, so whoever reacts to Success finds the password field already
    // emptied.
    emitState(std::move(done));
    co_return !failure;
}
