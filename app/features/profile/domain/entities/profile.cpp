/*
 * Makes an edited copy of a profile and its one-line address. copyWith() starts from the whole
 * current profile and lays the given changes over it, so fields no edit covers, such as the id,
 * currency and receipt texts, come through unchanged. The original is never modified.
 */
#include "features/profile/domain/entities/profile.h"

namespace {
template <typename T> void profileReplaceIfGiven(T &field, const std::optional<T> &value)
{
    if (value)
        field = *value;
}
// Chosen for fields that are optional themselves: there the overload above would need one T to be
// both the optional and its content, so it drops out. A given empty string is still a value and
// replaces the stored one.
template <typename T>
void profileReplaceIfGiven(std::optional<T> &field, const std::optional<T> &value)
{
    if (value)
        field = value;
}
} // namespace

Profile Profile::copyWith(const Changes &changes) const
{
    // A field added to Changes needs its own line below, or its edit is silently lost.
    Profile next = *this;
    profileReplaceIfGiven(next.alternatePhoneNumber, changes.alternatePhoneNumber);
    profileReplaceIfGiven(next.businessRegistrationNumber, changes.businessRegistrationNumber);
    profileReplaceIfGiven(next.city, changes.city);
    profileReplaceIfGiven(next.country, changes.country);
    profileReplaceIfGiven(next.description, changes.description);
    profileReplaceIfGiven(next.email, changes.email);
    profileReplaceIfGiven(next.fssaiNumber, changes.fssaiNumber);
    profileReplaceIfGiven(next.gstNumber, changes.gstNumber);
    profileReplaceIfGiven(next.landmark, changes.landmark);
    profileReplaceIfGiven(next.ownerName, changes.ownerName);
    profileReplaceIfGiven(next.panNumber, changes.panNumber);
    profileReplaceIfGiven(next.phoneNumber, changes.phoneNumber);
    profileReplaceIfGiven(next.pincode, changes.pincode);
    profileReplaceIfGiven(next.showGSTNumber, changes.showGSTNumber);
    profileReplaceIfGiven(next.showStoreLogo, changes.showStoreLogo);
    profileReplaceIfGiven(next.state, changes.state);
    profileReplaceIfGiven(next.storeName, changes.storeName);
    profileReplaceIfGiven(next.storeType, changes.storeType);
    profileReplaceIfGiven(next.storeTypeId, changes.storeTypeId);
    profileReplaceIfGiven(next.streetAddress, changes.streetAddress);
    profileReplaceIfGiven(next.supportEmail, changes.supportEmail);
    profileReplaceIfGiven(next.supportPhone, changes.supportPhone);
    profileReplaceIfGiven(next.tagline, changes.tagline);
    profileReplaceIfGiven(next.updatedAt, changes.updatedAt);
    profileReplaceIfGiven(next.vatNumber, changes.vatNumber);
    profileReplaceIfGiven(next.website, changes.website);
    return next;
}

QString Profile::fullAddress() const
{
    QStringList parts;
    // An absent landmark counts as empty and leaves no stray comma: only city "Pune" and pincode
    // "411001" give "Pune, 411001".
    for (const QString &part :
         {streetAddress, landmark.value_or(QString()), city, state, pincode, country}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}
