/*
 * Loads the customer's profile through the shared loadWith and turns its figures into display
 * texts. The texts are worked out from the current state on each read, so there is nothing to
 * refresh after a load beyond the emitted state.
 */
#include "features/customer_portal/presentation/cubits/customer_profile_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/pos_format_utils.h"
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"
#include "platform/async/detach.h"

// The id is read once here; another user signing in needs a new holder.
CustomerProfileCubit::CustomerProfileCubit(QObject *parent)
    : CustomerProfileCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
}

CustomerProfileCubit::CustomerProfileCubit(std::shared_ptr<CustomerPortalRepository> repository,
                                           QString customerId, QObject *parent)
    : CustomerPortalTab(std::move(repository), std::move(customerId), CustomerProfileState(),
                        parent)
{
}

CustomerProfileCubit::~CustomerProfileCubit()
{
    // Closes before the base classes are destroyed.
    close();
}

void CustomerProfileCubit::loadProfile()
{
    detach(load());
}

QCoro::Task<void> CustomerProfileCubit::load()
{
    // The profile is replaced only by a successful answer; on a failure loadWith changes the
    // status and the error text alone.
    return loadWith<CustomerProfile>(
        [](CustomerPortalRepository &repository, QString customerId) {
            return repository.getProfile(std::move(customerId));
        },
        [](CustomerProfileState &state, CustomerProfile profile) {
            state.profile = std::move(profile);
        },
        QStringLiteral("portal_error_profile"));
}

QString CustomerProfileCubit::totalOrdersText() const
{
    return QString::number(shown().totalOrders);
}

QString CustomerProfileCubit::lifetimeSpendText() const
{
    return formatPosCurrency(shown().lifetimeSpend);
}

QString CustomerProfileCubit::memberSinceText() const
{
    const QDateTime since = shown().memberSince;
    // Without a valid date, as before the first load, there is no text rather than a formatted
    // invalid date.
    return since.isValid() ? customerPortalDate(since) : QString();
}
