#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/shops/domain/entities/shop.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ReverseGeocodingClient;
class ShopsRepository;

// What the shop form shows beside its fields: the edited shop's load, the map point and its
// lookup, the active switch, the picker's messages and the save's progress and outcome.
struct ShopFormState
{
    bool editing = false;
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString shopName;
    bool isActive = true;
    std::optional<double> latitude;
    std::optional<double> longitude;
    // The lookup of the point's address; Failure when no address came.
    ActionStatus::Value resolveStatus = ActionStatus::Initial;
    QString stateError;
    QString cityError;
    ActionStatus::Value status = ActionStatus::Initial; // of the save
    QString errorMessage;

    bool operator==(const ShopFormState &) const = default;
};

// The add and edit shop form: its fields (name, address, pincode, phone, e-mail, PAN, GSTIN),
// the state and city picker, the map point and the active switch. A point picked on the map
// fills the address, the pincode, the state and the city from the reverse lookup. An edit sends
// the shop as it was read with only the form's fields replaced, so nothing the user did not
// change is lost.
class ShopFormCubit : public StateHolderBase(Cubit<ShopFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    // The edited shop's load (by id when the route gave no shop): Loading, Success or Failure.
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY stateChanged)
    // The shop's name as read; empty until then.
    Q_PROPERTY(QString shopName READ shopName NOTIFY stateChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY stateChanged)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY stateChanged)
    Q_PROPERTY(double latitude READ latitudeOrZero NOTIFY stateChanged)
    Q_PROPERTY(double longitude READ longitudeOrZero NOTIFY stateChanged)
    // The lookup of the point's address.
    Q_PROPERTY(ActionStatus::Value resolveStatus READ resolveStatus NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged) // of the save
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The state's and the city's message after a save found none chosen.
    Q_PROPERTY(QString stateError READ stateError NOTIFY stateChanged)
    Q_PROPERTY(QString cityError READ cityError NOTIFY stateChanged)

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
    // Checks every field and saves: status Success once the service confirmed the save, Failure
    // with its text after a refusal. Ignored while a save runs.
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
    bool editing() const { return state().editing; }
    ActionStatus::Value loadStatus() const { return state().loadStatus; }
    QString shopName() const { return state().shopName; }
    bool isActive() const { return state().isActive; }
    void setActive(bool active);
    bool hasPoint() const { return state().latitude && state().longitude; }
    double latitudeOrZero() const { return state().latitude.value_or(0); }
    double longitudeOrZero() const { return state().longitude.value_or(0); }
    ActionStatus::Value resolveStatus() const { return state().resolveStatus; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    QString stateError() const { return state().stateError; }
    QString cityError() const { return state().cityError; }

private:
    QCoro::Task<void> runSubmit();
    // The shop's fields and places; its figures of the state go into `next`.
    void fillFrom(const Shop &shop, ShopFormState &next);
    bool validate();
    QString text(const QString &field) const;

    Sources m_sources;
    FormModel *m_fields;
    StateCityPicker *m_places;
    std::optional<Shop> m_shop; // the shop as read, when editing
    QString m_shopId;
};
