#pragma once

#include "features/profile/domain/repositories/profile_repository.h"
#include "platform/json/ordered_json.h"

#include <memory>

class ProfileRemoteDataSource;
class GeoDirectory;

// The profile repository over the REST data source. A call without an answer is a network
// failure "error_network"; without an active shop, a server failure "error_no_shop". A failure
// the service did not word carries a text key ("err_profile_load", "update_error", ...).
class ProfileRepositoryImpl : public ProfileRepository
{
public:
    // shops answers the state and city lists that turn address names into ids on save.
    ProfileRepositoryImpl(std::shared_ptr<ProfileRemoteDataSource> remote,
                          std::shared_ptr<GeoDirectory> shops);

    QCoro::Task<Either<Failure, Profile>> getProfile() override;
    QCoro::Task<Either<Failure, bool>> updateProfile(Profile profile,
                                                     ProfileEditSection section) override;
    QCoro::Task<Either<Failure, bool>> updateReceiptSwitches(bool showStoreLogo,
                                                             bool showGstNumber) override;
    QCoro::Task<Either<Failure, bool>> updateProfileImage(QString path) override;
    QCoro::Task<Either<Failure, bool>> changePassword(QString currentPassword,
                                                      QString newPassword) override;
    QCoro::Task<Either<Failure, AccountDeletionData>> getAccountDeletionSteps() override;
    QCoro::Task<Either<Failure, QString>> getLegalPage(QString path) override;

    // The save body of one section. The address ids that cannot be resolved are left out, so
    // the service keeps the stored ones.
    QCoro::Task<OrderedJson> buildPayload(Profile profile, ProfileEditSection section);

    struct GeoIds
    {
        std::optional<int> cityId;
        std::optional<int> countryId;
        std::optional<int> stateId;
    };
    // Numeric texts as they are; a country named India (any case) or empty is 101; state and
    // city names are looked up in the service's lists (exact name, case ignored). A failed
    // lookup leaves the id unresolved.
    QCoro::Task<GeoIds> resolveGeoIds(Profile profile);

private:
    // Sends a save body; the service's refusal with field errors is a validation failure.
    QCoro::Task<Either<Failure, bool>> sendUpdate(OrderedJson payload);

    std::shared_ptr<ProfileRemoteDataSource> m_remote;
    std::shared_ptr<GeoDirectory> m_shops;
};
