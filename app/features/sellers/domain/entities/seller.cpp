/*
 * Builds a seller's display name and initials from the two stored names.
 */
#include "features/sellers/domain/entities/seller.h"

#include "core/utils/person_initials.h"

QString Seller::fullName() const
{
    return (firstName + u' ' + lastName).trimmed();
}

QString Seller::initials() const
{
    return personInitials(fullName());
}
