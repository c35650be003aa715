#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/profile/domain/entities/profile.h"
#include "platform/state/action_status.h"
#include "platform/state/choice_option.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthRepository;
class AuthStatusCubit;
class GeoDirectory;
class ProfileCubit;

// The save of a profile section: nothing sent yet, sending, saved (the user's name or shop name
// in the session kept in step), or failed with the text to show; a save the service refused
// for some fields fails with no text, those fields showing why.
struct ProfileSectionSaveState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only
    bool operator==(const ProfileSectionSaveState &) const = default;
};

// The form of one profile edit screen: the section's fields, the state and city picker, the
// store type list and choice, the field checks and the save. It loads the profile through its
// own ProfileCubit, fills the fields from every profile that holder emits, and after a save
// keeps the signed-in user's name (personal) or shop name (store) in step. A profile read again
// while the form is open (after a logo upload) fills only the fields the user has not changed.
class ProfileSectionForm : public StateHolderBase(Cubit<ProfileSectionSaveState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // "personal", "store" or "business"; set once, before start().
    Q_PROPERTY(QString section READ sectionName WRITE setSectionName NOTIFY sectionChanged)
    Q_PROPERTY(ProfileCubit *profileCubit READ profileCubit CONSTANT)
    // False until the first profile filled the fields.
    Q_PROPERTY(bool initialised READ initialised NOTIFY initialisedChanged)
    // Every section's fields by Profile field name ("state", "city" and "storeType" hold the
    // chosen id); only the section's own are checked.
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)
    // The active store types ("value" is the id, "label" the name).
    Q_PROPERTY(KeyedListModel *storeTypes READ storeTypes CONSTANT)
    // Why the store types did not load; empty otherwise.
    Q_PROPERTY(QString storeTypesErrorMessage READ storeTypesErrorMessage NOTIFY storeTypesChanged)

public:
    explicit ProfileSectionForm(QObject *parent = nullptr);
    ProfileSectionForm(ProfileCubit *cubit, std::shared_ptr<GeoDirectory> places,
                       std::shared_ptr<AuthRepository> auth,
                       std::shared_ptr<AuthStatusCubit> session, QObject *parent = nullptr);
    ~ProfileSectionForm() override;

    // Loads the profile and the section's lists.
    Q_INVOKABLE void start();
    // Drop-down choices. A new state clears the city; a city with a pincode fills the pincode.
    Q_INVOKABLE void chooseState(const QString &id);
    Q_INVOKABLE void chooseCity(const QString &id);
    Q_INVOKABLE void chooseStoreType(const QString &id);
    // Loads again the section's list that failed: store types, or the states or the cities.
    Q_INVOKABLE void retryLists();
    // Checks the fields and saves; `status` tells the outcome. Ignored while saving.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> save();

    // The section's fields in check order.
    static QStringList orderedFields(ProfileEditSection section);
    // The field's own check; empty when it passes. Required fields need a value. An alternate
    // phone number may be pasted with blanks, dashes and "+91"; it must come to ten digits. A
    // pincode may hold blanks between its digits; it must come to six digits at most.
    static QString checkField(const QString &field, const QString &text);

    ProfileEditSection section() const { return m_section; }
    QString sectionName() const;
    void setSectionName(const QString &name);
    ProfileCubit *profileCubit() const { return m_cubit; }
    bool initialised() const { return m_initialised; }
    FormModel *fields() const { return m_fields; }
    StateCityPicker *places() const { return m_places; }
    KeyedListModel *storeTypes() const { return m_storeTypes; }
    QString storeTypesErrorMessage() const { return m_storeTypesErrorMessage; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

    // The loaded profile with the form's values, as the save sends it (an alternate phone
    // number as its ten digits, a pincode as its digits).
    Profile updatedProfile(const Profile &loaded) const;

signals:
    void sectionChanged();
    void initialisedChanged();
    void storeTypesChanged();

private:
    void fillFrom(const Profile &profile);
    QCoro::Task<void> loadStoreTypes();
    void syncStoreTypeSelection(const Profile &profile);
    // Checks the section's fields; the service's message wins for a field that has one.
    bool validate();
    QString text(const QString &field) const;
    FormField *field(const QString &name) const;
    const Profile *currentProfile() const;
    QCoro::Task<void> syncSessionUser(Profile saved);

    ProfileEditSection m_section = ProfileEditSection::personal;
    QPointer<ProfileCubit> m_cubit;
    std::shared_ptr<AuthRepository> m_auth;
    std::shared_ptr<AuthStatusCubit> m_session;
    std::optional<Profile> m_shownProfile;
    bool m_initialised = false;
    FormModel *m_fields;
    StateCityPicker *m_places;
    ListModel<ChoiceOption> *m_storeTypes;
    QString m_storeTypesErrorMessage;
    bool m_storeTypesLoading = false; // one load of the store types at a time
    QMap<QString, QString> m_serverErrors;
    // The fields the user typed in or chose since the last save.
    QSet<QString> m_changedByUser;
};
