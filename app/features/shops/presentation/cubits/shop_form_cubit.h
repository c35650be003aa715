#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/shops/domain/entities/shop.h"
#include "platform/state/action_status.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ReverseGeocodingClient;
class ShopsRepository;

// The add and edit shop form: its fields (name, address, pincode, phone, e-mail, PAN, GSTIN),
// the state and city picker, the map point and the active switch. A point picked on the map
// fills the address, the pincode, the state and the city from the reverse lookup. An edit sends
// the shop as it was read with only the form's fields replaced, so nothing the user did not
// change is lost.
class ShopFormCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    // The edited shop's load (by id when the route gave no shop): Loading, Success or Failure.
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY changed)
    // The shop's name as read; empty until then.
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY changed)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY changed)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY changed)
    // The point's address is being looked up.
    Q_PROPERTY(bool resolving READ resolving NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    // The state's and the city's message after a save found none chosen.
    Q_PROPERTY(QString stateError READ stateError NOTIFY changed)
    Q_PROPERTY(QString cityError READ cityError NOTIFY changed)

public:
    struct Sources
    {
        std::shared_ptr<ShopsRepository> repository;
        std::shared_ptr<ReverseGeocodingClient> geocoder;
        // After a create: the new shop becomes the active one when the user has none.
        std::function<bool()> hasActiveShop;
        std::function<void(const QString &id, const QString &name)> selectShop;
        // After a save: the shared shop list reloads.
        std::function<void()> refreshShops;
    };

    // Takes its sources from the registry.
    explicit ShopFormCubit(QObject *parent = nullptr);
    ShopFormCubit(Sources sources, QObject *parent = nullptr);
    ~ShopFormCubit() override;

    // A new shop: empty fields, the state list loading.
    Q_INVOKABLE void startNew();
    // The shop to edit: `shop` when it holds one, else the shop of `id`, read from the service.
    Q_INVOKABLE void startEdit(const QVariant &shop, const QString &id);
    // Reads the shop of the last startEdit() again after a failed read.
    Q_INVOKABLE void retryLoad();
    // The point picked on the map; its address fills the fields when the lookup finds one.
    Q_INVOKABLE void pinLocation(double latitude, double longitude);
    Q_INVOKABLE void chooseState(const QString &id);
    Q_INVOKABLE void chooseCity(const QString &id);
    // Checks every field and saves; saved() follows a save the service confirmed, failed(text)
    // a refusal. Ignored while a save runs.
    Q_INVOKABLE void submit();

    QCoro::Task<void> loadShop(QString id);
    QCoro::Task<void> resolveAddress(double latitude, double longitude);
    QCoro::Task<bool> save();

    // The field's own check; empty when it passes.
    static QString checkField(const QString &field, const QString &text);
    // The invoice prefix of a new shop's name: its ASCII letters and digits, upper-cased, the
    // first six; none when nothing is left.
    static std::optional<QString> invoicePrefixFor(const QString &name);
    // The shop a save sends: the edited shop (or a new one) with the form's values.
    Shop shopToSave() const;

    FormModel *fields() const { return m_fields; }
    StateCityPicker *places() const { return m_places; }
    bool editing() const { return m_editing; }
    ActionStatus::Value loadStatus() const { return m_loadStatus; }
    QString shopName() const { return m_shop ? m_shop->name : QString(); }
    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    bool hasPoint() const { return m_latitude && m_longitude; }
    double latitudeOrZero() const { return m_latitude.value_or(0); }
    double longitudeOrZero() const { return m_longitude.value_or(0); }
    bool resolving() const { return m_resolving; }
    bool submitting() const { return m_submitting; }
    QString stateError() const { return m_stateError; }
    QString cityError() const { return m_cityError; }

signals:
    void changed();
    void saved();
    void failed(const QString &message);

private:
    QCoro::Task<void> runSubmit();
    void fillFrom(const Shop &shop);
    bool validate();
    QString text(const QString &field) const;

    Sources m_sources;
    FormModel *m_fields;
    StateCityPicker *m_places;
    std::optional<Shop> m_shop; // the shop as read, when editing
    QString m_shopId;
    bool m_editing = false;
    ActionStatus::Value m_loadStatus = ActionStatus::Initial;
    bool m_isActive = true;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    bool m_resolving = false;
    bool m_submitting = false;
    QString m_stateError;
    QString m_cityError;
};
