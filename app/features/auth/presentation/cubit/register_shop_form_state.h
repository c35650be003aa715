#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ReverseGeocodingClient;
class ShopFormCubit;

Q_MOC_INCLUDE("features/shops/presentation/cubit/shop_form_cubit.h")

// The registration form's own inputs, made and dropped with the form (a tab switch starts them
// empty): shop name, address, pincode, the map pin, the state and the city. Setting the pin looks
// its address up and fills the address, pincode, state and city from the answer.
class RegisterShopFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shopName MEMBER m_shopName NOTIFY shopNameChanged)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY addressChanged)
    Q_PROPERTY(QString pincode MEMBER m_pincode NOTIFY pincodeChanged)
    // The state and city lists; set by the view.
    Q_PROPERTY(ShopFormCubit *shopForm READ shopForm WRITE setShopForm NOTIFY shopFormChanged)
    // -1 while none is selected.
    Q_PROPERTY(int stateId READ stateIdOrNone NOTIFY selectionChanged)
    Q_PROPERTY(int cityId READ cityIdOrNone NOTIFY selectionChanged)
    Q_PROPERTY(QString stateHint READ stateHint NOTIFY hintsChanged)
    Q_PROPERTY(QString cityHint READ cityHint NOTIFY hintsChanged)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY pinChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY pinChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY pinChanged)
    Q_PROPERTY(bool isResolving READ isResolving NOTIFY pinChanged)
    // The location tile's line.
    Q_PROPERTY(QString locationText READ locationText NOTIFY pinChanged)

public:
    explicit RegisterShopFormState(QObject *parent = nullptr);
    ~RegisterShopFormState() override;

    // A state (-1 for none): clears the city and loads the state's cities.
    Q_INVOKABLE void selectState(int stateId);
    Q_INVOKABLE void selectCity(int cityId);
    // The point picked on the map: pins it and looks its address up.
    Q_INVOKABLE void pinLocation(double latitude, double longitude);
    QCoro::Task<void> resolveAddress(double latitude, double longitude);

    // The lookup's client; one is made on first use when none is set.
    void setGeocoder(std::shared_ptr<ReverseGeocodingClient> geocoder);

    QString shopName() const { return m_shopName; }
    QString address() const { return m_address; }
    QString pincode() const { return m_pincode; }
    ShopFormCubit *shopForm() const { return m_shopForm; }
    void setShopForm(ShopFormCubit *shopForm);
    std::optional<int> stateId() const { return m_stateId; }
    std::optional<int> cityId() const { return m_cityId; }
    int stateIdOrNone() const { return m_stateId.value_or(-1); }
    int cityIdOrNone() const { return m_cityId.value_or(-1); }
    QString stateHint() const;
    QString cityHint() const;
    bool hasPin() const { return m_latitude && m_longitude; }
    std::optional<double> latitude() const { return m_latitude; }
    std::optional<double> longitude() const { return m_longitude; }
    double latitudeOrZero() const { return m_latitude.value_or(0); }
    double longitudeOrZero() const { return m_longitude.value_or(0); }
    bool isResolving() const { return m_resolving; }
    QString locationText() const;

signals:
    void shopNameChanged();
    void addressChanged();
    void pincodeChanged();
    void shopFormChanged();
    void selectionChanged();
    void hintsChanged();
    void pinChanged();

private:
    QCoro::Task<void> applyAddress(double latitude, double longitude);
    void setText(QString &field, const QString &value, void (RegisterShopFormState::*changed)());

    QString m_shopName;
    QString m_address;
    QString m_pincode;
    QPointer<ShopFormCubit> m_shopForm;
    QMetaObject::Connection m_shopFormConnection;
    std::optional<int> m_stateId;
    std::optional<int> m_cityId;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    bool m_resolving = false;
    std::shared_ptr<ReverseGeocodingClient> m_geocoder;
};
