#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/profile/domain/entities/profile.h"
#include "platform/state/choice_option.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthRepository;
class AuthStatusCubit;
class GeoDirectory;
class ProfileCubit;

// The form of one profile edit screen: the section's fields, the state and city picker, the
// store type list and choice, the field checks and the save. It loads the profile through its
// own ProfileCubit, fills the fields from every profile that holder emits, and after a save
// keeps the signed-in user's name (personal) or shop name (store) in step. A profile read again
// while the form is open (after a logo upload) fills only the fields the user has not changed.
class ProfileSectionForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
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
    Q_PROPERTY(QString storeTypesError READ storeTypesError NOTIFY storeTypesChanged)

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
    // Checks the fields and saves; saved() follows a successful save. Ignored while saving.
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
    QString storeTypesError() const { return m_storeTypesError; }

    // The loaded profile with the form's values, as the save sends it (an alternate phone
    // number as its ten digits, a pincode as its digits).
    Profile updatedProfile(const Profile &loaded) const;

signals:
    void sectionChanged();
    void initialisedChanged();
    void storeTypesChanged();
    void saved();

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
    QString m_storeTypesError;
    bool m_storeTypesLoading = false; // one load of the store types at a time
    QMap<QString, QString> m_serverErrors;
    // The fields the user typed in or chose since the last save.
    QSet<QString> m_changedByUser;
};
