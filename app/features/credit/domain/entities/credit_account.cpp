/*
 * Gives a credit account its initials by the shared person-initials rule.
 */
#include "features/credit/domain/entities/credit_account.h"

#include "core/utils/person_initials.h"
#include "features/customers/domain/entities/customer.h"

QString CreditAccount::initials() const
{
    return personInitials(name);
}
