/*
 * Hands a store profile to QML as a value type whose properties read and write plain string
 * members directly. It has no signals, so a binding does not notice a single field changing;
 * screens refresh when their holder replaces the whole value.
 */
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

// The store profile as the profile screens show it: each field as text ("" for none), and the
// address written out whole.
struct ProfileView
{
    // A gadget gives the struct properties without QObject identity, so it stays copyable and
    // comparable. QML value type names must begin with a lower-case letter.
    Q_GADGET
    QML_VALUE_TYPE(profileView)
    Q_PROPERTY(QString ownerName MEMBER ownerName)
    Q_PROPERTY(QString storeName MEMBER storeName)
    Q_PROPERTY(QString storeType MEMBER storeType)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    Q_PROPERTY(QString alternatePhoneNumber MEMBER alternatePhoneNumber)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString website MEMBER website)
    Q_PROPERTY(QString supportPhone MEMBER supportPhone)
    Q_PROPERTY(QString supportEmail MEMBER supportEmail)
    Q_PROPERTY(QString fullAddress MEMBER fullAddress)
    Q_PROPERTY(QString businessRegistrationNumber MEMBER businessRegistrationNumber)
    Q_PROPERTY(QString gstNumber MEMBER gstNumber)
    Q_PROPERTY(QString panNumber MEMBER panNumber)
    Q_PROPERTY(QString vatNumber MEMBER vatNumber)
    Q_PROPERTY(QString fssaiNumber MEMBER fssaiNumber)

public:
    // Each member needs its Q_PROPERTY line above, or QML cannot see it.
    QString ownerName;
    QString storeName;
    QString storeType;
    QString imageUrl;
    QString tagline;
    QString description;
    QString phoneNumber;
    QString alternatePhoneNumber;
    QString email;
    QString website;
    QString supportPhone;
    QString supportEmail;
    QString fullAddress;
    QString businessRegistrationNumber;
    QString gstNumber;
    QString panNumber;
    QString vatNumber;
    QString fssaiNumber;

    // Takes in new members by itself; a null and an empty QString compare equal.
    bool operator==(const ProfileView &) const = default;
};
