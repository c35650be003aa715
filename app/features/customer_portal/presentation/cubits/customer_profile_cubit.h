/*
 * Declares the profile tab's state and the holder QML binds to. The properties share one change
 * signal and are read from the optional profile in the state, with an empty profile standing in
 * until one is loaded. `hasProfile` tells that case from a loaded profile with blank fields.
 */
#pragma once

#include "features/customer_portal/presentation/cubits/customer_portal_tab.h"

#include <QtQml/qqmlregistration.h>

struct CustomerProfileState
{
    ActionStatus::Value status = ActionStatus::Initial;
    // Unset until the first successful load, and kept through later loads and failures.
    std::optional<CustomerProfile> profile;
    QString errorMessage;

    bool operator==(const CustomerProfileState &) const = default;
};

// The profile tab: the customer's contact, address and shopping figures. A failed reload keeps
// the profile shown.
class CustomerProfileCubit : public StateHolderBase(CustomerPortalTab<CustomerProfileState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY stateChanged)
    Q_PROPERTY(QString fullAddress READ fullAddress NOTIFY stateChanged) // empty: not set
    Q_PROPERTY(QString totalOrdersText READ totalOrdersText NOTIFY stateChanged)
    Q_PROPERTY(QString lifetimeSpendText READ lifetimeSpendText NOTIFY stateChanged)
    Q_PROPERTY(QString memberSinceText READ memberSinceText NOTIFY stateChanged)

public:
    // For the signed-in customer, with the registry's repository.
    explicit CustomerProfileCubit(QObject *parent = nullptr);
    // For a given customer and repository; an empty customer id turns every load into a no-op.
    CustomerProfileCubit(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                         QObject *parent = nullptr);
    ~CustomerProfileCubit() override;

    // Starts the load and returns at once; the outcome shows in `status`.
    Q_INVOKABLE void loadProfile();
    QCoro::Task<void> load();

    ActionStatus::Value status() const { return state().status; }
    bool hasProfile() const { return state().profile.has_value(); }
    QString errorMessage() const { return state().errorMessage; }
    QString name() const { return shown().name; }
    // "?" until a profile with a name is loaded.
    QString initials() const { return shown().initials(); }
    QString email() const { return shown().email; }
    QString phone() const { return shown().phone; }
    QString fullAddress() const { return shown().fullAddress(); }
    // "0" before the first load, so check `hasProfile` to tell that from a customer without
    // orders.
    QString totalOrdersText() const;
    QString lifetimeSpendText() const;
    QString memberSinceText() const;

private:
    // A copy of the profile, or an empty one. The default covers each getter, so none of them has
    // to test the optional.
    CustomerProfile shown() const { return state().profile.value_or(CustomerProfile()); }
};
