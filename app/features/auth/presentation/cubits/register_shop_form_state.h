#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ReverseGeocodingClient;
class StateCityPicker;

// The values of the registration form's inputs.
struct RegisterShopFormValues
{
    QString fullName;
    QString email;
    QString countryCode = QStringLiteral("+91");
    QString phone; // as typed, without the country code
    QString password;
    std::optional<int> storeTypeId;
    QString shopName;
    QString address;
    QString pincode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    // The lookup of the pin's address; Failure when no address came (none there, or no answer).
    ActionStatus::Value resolveStatus = ActionStatus::Initial;

    bool operator==(const RegisterShopFormValues &) const = default;
};

// The registration form's inputs, kept for the page so they outlive a rebuilt view: the owner's
// name, e-mail, phone and password, the store type, the shop name, address, pincode and the map
// pin (the state and the city are the page's picker). Setting the pin looks its address up and
// fills the address and pincode from the answer, and asks the picker for its state and city.
class RegisterShopFormState : public StateHolderBase(Cubit<RegisterShopFormValues>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY stateChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY stateChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY stateChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY stateChanged)
    // The chosen store type's id in its text form; empty while none is chosen.
    Q_PROPERTY(QString storeTypeId READ storeTypeText WRITE chooseStoreType NOTIFY stateChanged)
    Q_PROPERTY(QString shopName READ shopName WRITE setShopName NOTIFY stateChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY stateChanged)
    Q_PROPERTY(QString pincode READ pincode WRITE setPincode NOTIFY stateChanged)
    Q_PROPERTY(QString stateHint READ stateHint NOTIFY hintsChanged)
    Q_PROPERTY(QString cityHint READ cityHint NOTIFY hintsChanged)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY stateChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY stateChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value resolveStatus READ resolveStatus NOTIFY stateChanged)
    // The location tile's line.
    Q_PROPERTY(QString locationText READ locationText NOTIFY stateChanged)

public:
    explicit RegisterShopFormState(QObject *parent = nullptr);
    ~RegisterShopFormState() override;

    // The point picked on the map: pins it and looks its address up.
    Q_INVOKABLE void pinLocation(double latitude, double longitude);
    QCoro::Task<void> resolveAddress(double latitude, double longitude);

    // The lookup's client; one is made on first use when none is set.
    void setGeocoder(std::shared_ptr<ReverseGeocodingClient> geocoder);

    QString fullName() const { return state().fullName; }
    void setFullName(const QString &fullName);
    QString email() const { return state().email; }
    void setEmail(const QString &email);
    QString countryCode() const { return state().countryCode; }
    void setCountryCode(const QString &countryCode);
    QString phone() const { return state().phone; }
    void setPhone(const QString &phone);
    QString password() const { return state().password; }
    void setPassword(const QString &password);
    std::optional<int> storeTypeId() const { return state().storeTypeId; }
    QString storeTypeText() const;
    // A store type's id as the drop-down gives it; empty for none.
    void chooseStoreType(const QString &storeTypeId);
    QString shopName() const { return state().shopName; }
    void setShopName(const QString &shopName);
    QString address() const { return state().address; }
    void setAddress(const QString &address);
    QString pincode() const { return state().pincode; }
    void setPincode(const QString &pincode);
    // The state and city picker the hints and a pin's address go to.
    void setPlaces(StateCityPicker *places);
    QString stateHint() const;
    QString cityHint() const;
    bool hasPin() const { return state().latitude && state().longitude; }
    std::optional<double> latitude() const { return state().latitude; }
    std::optional<double> longitude() const { return state().longitude; }
    double latitudeOrZero() const { return state().latitude.value_or(0); }
    double longitudeOrZero() const { return state().longitude.value_or(0); }
    ActionStatus::Value resolveStatus() const { return state().resolveStatus; }
    QString locationText() const;

signals:
    void hintsChanged();

private:
    // True when an address came for the point.
    QCoro::Task<bool> applyAddress(double latitude, double longitude);
    void change(const std::function<void(RegisterShopFormValues &)> &edit);

    QPointer<StateCityPicker> m_places;
    QMetaObject::Connection m_placesConnection;
    std::shared_ptr<ReverseGeocodingClient> m_geocoder;
};
