#pragma once

#include "features/profile/domain/entities/profile.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthRepository;
class AuthStatusCubit;
class ProfileCubit;
class ShopsRepository;

// The form of one profile edit screen: the section's field texts, the state, city and store
// type lists and choices, the field checks and the save. It loads the profile through its own
// ProfileCubit, fills the fields from every profile that holder emits, and after a save keeps
// the signed-in user's name (personal) or shop name (store) in step.
class ProfileSectionForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "personal", "store" or "business"; set once, before start().
    Q_PROPERTY(QString section READ sectionName WRITE setSectionName NOTIFY sectionChanged)
    Q_PROPERTY(ProfileCubit *profileCubit READ profileCubit CONSTANT)
    // False until the first profile filled the fields.
    Q_PROPERTY(bool initialised READ initialised NOTIFY valuesChanged)
    // Field texts by Profile field name.
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    // The messages the fields show, by field name; set when the form is checked.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    // The first field of the section (in its order) that shows an error; empty when none.
    Q_PROPERTY(QString firstErrorField READ firstErrorField NOTIFY errorsChanged)
    // Drop-down items: maps of "id" (text) and "name".
    Q_PROPERTY(QVariantList stateOptions READ stateOptions NOTIFY listsChanged)
    Q_PROPERTY(QVariantList cityOptions READ cityOptions NOTIFY listsChanged)
    Q_PROPERTY(QVariantList storeTypeOptions READ storeTypeOptions NOTIFY listsChanged)
    // Why the last state, city or store type list load failed; empty otherwise.
    Q_PROPERTY(QString listError READ listError NOTIFY listsChanged)
    Q_PROPERTY(QString selectedStateId READ selectedStateId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedCityId READ selectedCityId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedStoreTypeId READ selectedStoreTypeId NOTIFY selectionChanged)

public:
    explicit ProfileSectionForm(QObject *parent = nullptr);
    ProfileSectionForm(ProfileCubit *cubit, std::shared_ptr<ShopsRepository> shops,
                       std::shared_ptr<AuthRepository> auth,
                       std::shared_ptr<AuthStatusCubit> session, QObject *parent = nullptr);
    ~ProfileSectionForm() override;

    // Loads the profile and the section's lists.
    Q_INVOKABLE void start();
    // A typed text; clears the service's field errors.
    Q_INVOKABLE void setValue(const QString &field, const QString &text);
    // Drop-down choices; each clears the service's field errors.
    Q_INVOKABLE void chooseState(const QString &id);
    Q_INVOKABLE void chooseCity(const QString &id);
    Q_INVOKABLE void chooseStoreType(const QString &id);
    // Loads again the section's list that failed: store types, or the states, or the chosen
    // state's cities.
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
    QVariantMap values() const { return m_values; }
    QVariantMap errors() const { return m_errors; }
    QString firstErrorField() const;
    QVariantList stateOptions() const { return options(m_states); }
    QVariantList cityOptions() const { return options(m_cities); }
    QVariantList storeTypeOptions() const { return options(m_storeTypes); }
    QString listError() const { return m_listError; }
    QString selectedStateId() const { return m_selectedStateId; }
    QString selectedCityId() const { return m_selectedCityId; }
    QString selectedStoreTypeId() const { return m_selectedStoreTypeId; }

    // The loaded profile with the form's values, as the save sends it (an alternate phone
    // number as its ten digits, a pincode as its digits).
    Profile updatedProfile(const Profile &loaded) const;

signals:
    void sectionChanged();
    void valuesChanged();
    void errorsChanged();
    void listsChanged();
    void selectionChanged();
    void saved();

private:
    void fillFrom(const Profile &profile);
    QCoro::Task<void> loadStates();
    QCoro::Task<void> loadCities(QString stateId, bool selectFromProfile);
    QCoro::Task<void> loadStoreTypes();
    void syncStateSelection(const Profile &profile);
    void syncStoreTypeSelection(const Profile &profile);
    void clearServerErrors();
    void showListError(const QString &message);
    // Checks every field; the service's message wins for a field that has one.
    bool validate();
    QString text(const QString &field) const;
    const Profile *currentProfile() const;
    QCoro::Task<void> syncSessionUser(Profile saved);
    static QVariantList options(const QJsonArray &entries);

    ProfileEditSection m_section = ProfileEditSection::personal;
    QPointer<ProfileCubit> m_cubit;
    std::shared_ptr<ShopsRepository> m_shops;
    std::shared_ptr<AuthRepository> m_auth;
    std::shared_ptr<AuthStatusCubit> m_session;
    std::optional<Profile> m_shownProfile;
    bool m_initialised = false;
    QVariantMap m_values;
    QVariantMap m_errors;
    QMap<QString, QString> m_serverErrors;
    QJsonArray m_states;
    QJsonArray m_cities;
    QJsonArray m_storeTypes;
    QString m_listError;
    QString m_selectedStateId;
    QString m_selectedCityId;
    QString m_selectedStoreTypeId;
};
