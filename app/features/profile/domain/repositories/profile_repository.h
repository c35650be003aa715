#pragma once

#include "core/network/failures.h"
#include "features/profile/domain/entities/profile.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>

// The store profile of the active shop, its logo, the account password and the account
// deletion steps. Every failure, a call without an answer included, is a Failure; nothing is
// answered from local data.
class ProfileRepository
{
public:
    virtual ~ProfileRepository() = default;

    virtual QCoro::Task<Either<Failure, Profile>> getProfile() = 0;
    // Saves one section of the profile (the personal section when none is named). A refusal
    // with field errors is a validation failure whose errors are keyed by Profile field name.
    virtual QCoro::Task<Either<Failure, bool>>
    updateProfile(Profile profile, ProfileEditSection section = ProfileEditSection::personal) = 0;
    // Saves the two receipt switches the profile keeps (store logo, GST number) and nothing else.
    virtual QCoro::Task<Either<Failure, bool>> updateReceiptSwitches(bool showStoreLogo,
                                                                     bool showGstNumber) = 0;
    virtual QCoro::Task<Either<Failure, bool>> updateProfileImage(QString path) = 0;
    virtual QCoro::Task<Either<Failure, bool>> changePassword(QString currentPassword,
                                                              QString newPassword) = 0;
    virtual QCoro::Task<Either<Failure, AccountDeletionData>> getAccountDeletionSteps() = 0;
    // The content of a legal page ("legal/privacy-policy"): its HTML, or a web address.
    virtual QCoro::Task<Either<Failure, QString>> getLegalPage(QString path) = 0;
};
