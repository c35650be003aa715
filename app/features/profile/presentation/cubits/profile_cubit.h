#pragma once

#include "features/profile/presentation/cubits/profile_state.h"
#include "features/profile/presentation/widgets/profile_view.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthRepository;
class AuthStatusCubit;
class ImagePickerService;
class ProfileRepository;
class GeoDirectory;

// The store profile of the active shop for one screen: loads it (state and city ids shown as
// names, a missing store type name filled in), saves one section, uploads the shop logo and
// fetches the account deletion steps. Each screen makes its own and closes it.
class ProfileCubit : public StateHolderBase(Cubit<ProfileState>)
{
    Q_OBJECT
    QML_ELEMENT
    // The profile's load, and its failure's message as the user reads it.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY stateChanged)
    // A section's save (its form tells the outcome) and the deletion steps' fetch.
    Q_PROPERTY(ActionStatus::Value saveStatus READ saveStatus NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deletionStepsStatus READ deletionStepsStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deletionStepsErrorMessage READ deletionStepsErrorMessage NOTIFY stateChanged)
    // The shop logo's upload, for the view to tell its outcome.
    Q_PROPERTY(ActionStatus::Value logoStatus READ logoStatus NOTIFY stateChanged)
    Q_PROPERTY(QString logoErrorMessage READ logoErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(int logoRefusals READ logoRefusals NOTIFY stateChanged)
    // The profile as shown; all empty without one.
    Q_PROPERTY(ProfileView profile READ profileView NOTIFY stateChanged)

public:
    // With the registry's repositories.
    explicit ProfileCubit(QObject *parent = nullptr);
    ProfileCubit(std::shared_ptr<ProfileRepository> repository, std::shared_ptr<GeoDirectory> shops,
                 std::shared_ptr<AuthRepository> auth, QObject *parent = nullptr);
    ~ProfileCubit() override;

    QCoro::Task<void> loadProfile();
    // True when saved; the given profile then becomes the state's profile. A refused save leaves
    // its message in saveErrorMessage and the fields' errors in fieldErrors.
    QCoro::Task<bool> updateProfile(Profile profile, ProfileEditSection section);
    // True when uploaded and the profile reloaded; logoStatus follows the upload.
    QCoro::Task<bool> updateProfileImage(QString path);
    // None on failure (the message goes to deletionStepsErrorMessage).
    QCoro::Task<std::optional<AccountDeletionData>> getAccountDeletionSteps();

    Q_INVOKABLE void load();
    // Lets the user pick an image and uploads it; logoStatus tells the outcome. Ignored while a
    // save or upload runs.
    Q_INVOKABLE void pickAndUploadLogo();
    // Fetches the deletion steps; deletionStepsReady carries them.
    Q_INVOKABLE void requestDeletionSteps();
    // From now on reloads when a section's edit was saved (ProfileChanges) or the signed-in
    // user changes within a session (an edit screen stored a new owner or store name).
    Q_INVOKABLE void followChanges();

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const;
    bool hasProfile() const { return state().profile.has_value(); }
    ActionStatus::Value saveStatus() const { return state().saveStatus; }
    ActionStatus::Value deletionStepsStatus() const { return state().deletionStepsStatus; }
    QString deletionStepsErrorMessage() const;
    // A section's save or a logo upload runs: neither starts another.
    bool writing() const
    {
        return state().saveStatus == ActionStatus::Loading ||
               state().logoStatus == ActionStatus::Loading;
    }
    ActionStatus::Value logoStatus() const { return state().logoStatus; }
    QString logoErrorMessage() const { return state().logoErrorMessage; }
    int logoRefusals() const { return state().logoRefusals; }
    ProfileView profileView() const;

    // The initials of a store name: the first letters of its first two words, or the first
    // two letters of a single word, upper-cased; "QU" for a blank name.
    Q_INVOKABLE static QString initials(const QString &storeName);
    // A message as shown: text keys ("error_", "err_", "valid_" and the save's "update_error")
    // translated, others unchanged.
    static QString displayMessage(const QString &message);

signals:
    void deletionStepsReady(const QStringList &steps, const QString &note);

private:
    // Ids of state and city turned into names, country 101 into India; failures keep the ids.
    QCoro::Task<Profile> withPlaceNames(Profile profile);
    QCoro::Task<Profile> withStoreTypeName(Profile profile);
    QCoro::Task<void> uploadPickedLogo(std::shared_ptr<ImagePickerService> picker);

    std::shared_ptr<ProfileRepository> m_repository;
    std::shared_ptr<GeoDirectory> m_shops;
    std::shared_ptr<AuthRepository> m_auth;
    RequestGeneration m_loads;
};
