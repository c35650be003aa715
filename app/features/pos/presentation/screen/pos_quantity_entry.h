#pragma once

#include "core/services/printer/printer_device.h"
#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class PosCartCubit;
class PrinterService;

// One quick weight chip: roles "label" ("250 g", "0.500 l"), "value" (added to the quantity).
struct PosQuickWeightRow
{
    double value = 0;
    QString label;

    QString key() const { return label; }
    static QList<QByteArray> roleNames() { return {"label", "value"}; }
    QVariant roleValue(int role) const
    {
        return role == 0 ? QVariant(label) : role == 1 ? QVariant(value) : QVariant();
    }
    bool operator==(const PosQuickWeightRow &) const = default;
};

// The quantity of one weighed or measured product before it goes into the cart (or of its
// line when it is edited): typed, stepped, built from quick weights or taken from the scale on
// the printer link. The scale feeds the quantity until the first manual change; a reading is
// capped at the stock the product may still have. The sheet that shows it closes on finished()
// and lets the entry go (deleteLater) once the sheet itself has gone.
class PosQuantityEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the sale screen")
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(bool isFractional READ isFractional CONSTANT)
    Q_PROPERTY(bool managesStock READ managesStock CONSTANT)
    Q_PROPERTY(QString priceText READ priceText CONSTANT)
    Q_PROPERTY(KeyedListModel *presets READ presets CONSTANT) // PosQuickWeightRow
    Q_PROPERTY(double quantity READ quantity NOTIFY changed)
    // The entry field's text; rewritten by steps, quick weights, the scale and refusals.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(QString availableStockText READ availableStockText NOTIFY changed)
    Q_PROPERTY(bool stockLow READ stockLow NOTIFY changed)
    Q_PROPERTY(bool stockOut READ stockOut NOTIFY changed)
    Q_PROPERTY(QString allowedStockText READ allowedStockText NOTIFY changed)
    Q_PROPERTY(bool canStepDown READ canStepDown NOTIFY changed)
    Q_PROPERTY(bool canStepUp READ canStepUp NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool showMaxChip READ showMaxChip NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool showScaleUnavailable READ showScaleUnavailable NOTIFY changed)
    Q_PROPERTY(bool followsScale READ followsScale NOTIFY changed)
    // Failure once the printer link that carries the scale was lost (not by the seller), with
    // its text; scaleFailures counts the losses, each told.
    Q_PROPERTY(ActionStatus::Value scaleStatus READ scaleStatus NOTIFY changed)
    Q_PROPERTY(QString scaleErrorMessage READ scaleErrorMessage NOTIFY changed)
    Q_PROPERTY(int scaleFailures READ scaleFailures NOTIFY changed)
    // Why the last key was refused; empty after an accepted edit.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)

public:
    struct Setup
    {
        Product product;
        bool automaticWeight = false;
        std::optional<double> initialQuantity; // given when a cart line is edited
        double excludeFromStock = 0;
        std::function<void(double quantity)> confirm;
    };

    PosQuantityEntry(Setup setup, std::shared_ptr<PosCartCubit> cart,
                     std::shared_ptr<PrinterService> printer, QObject *parent = nullptr);
    ~PosQuantityEntry() override;

    // Follows the scale when the weight is automatic and the printer is connected; else shows
    // the scale as unavailable (automatic weight only).
    void startScale();

    // Whether the field may take this text: digits, and for fractional units one point with at
    // most three decimals. When not, refusal() says why.
    Q_INVOKABLE bool accepts(const QString &text);
    // A typed edit the field accepted.
    Q_INVOKABLE void typed(const QString &text);
    Q_INVOKABLE void stepUp();
    Q_INVOKABLE void stepDown();
    Q_INVOKABLE void applyPreset(int index);
    Q_INVOKABLE void setToMax();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

    QString productName() const { return m_setup.product.name; }
    QString unit() const { return m_setup.product.unit; }
    bool isEdit() const { return m_setup.initialQuantity.has_value(); }
    bool isFractional() const;
    bool managesStock() const { return m_setup.product.manageInventory; }
    QString priceText() const;
    KeyedListModel *presets() const { return m_presetRows; }
    double quantity() const { return m_quantity; }
    QString fieldText() const { return m_fieldText; }
    QString availableStockText() const;
    bool stockLow() const;
    bool stockOut() const;
    QString allowedStockText() const;
    bool canStepDown() const { return m_quantity > 0; }
    bool canStepUp() const;
    bool canConfirm() const;
    bool showMaxChip() const;
    QString amountText() const;
    bool showScaleUnavailable() const { return m_scaleUnavailable && m_setup.automaticWeight; }
    bool followsScale() const { return bool(m_weightConnection) && !m_manualLock; }
    QString refusal() const;
    ActionStatus::Value scaleStatus() const
    {
        return m_scaleFailures > 0 ? ActionStatus::Failure : ActionStatus::Initial;
    }
    QString scaleErrorMessage() const { return m_scaleErrorMessage; }
    int scaleFailures() const { return m_scaleFailures; }

    // The stock the product may still have with this quantity: the stock less what the cart
    // holds apart from the edited line; unbounded for untracked products.
    double allowedStock() const;
    double normalized(double value) const;
    // Three decimals; digits only for a whole quantity of a whole-number unit.
    QString fieldTextFor(double value) const;

signals:
    void changed();
    void fieldTextChanged();
    void finished();

private:
    void setQuantity(double value);
    void applyManualCandidate(double candidate);
    bool stockAllows(double candidate) const;
    void lockManual();
    void onWeight(double weight);
    void onConnectionState(PrinterConnectionState state);
    double inCart() const;
    double step() const;

    Setup m_setup;
    ListModel<PosQuickWeightRow> *m_presetRows = nullptr;
    std::shared_ptr<PosCartCubit> m_cart;
    std::shared_ptr<PrinterService> m_printer;
    double m_quantity = 0;
    QString m_fieldText;
    QString m_refusalKey; // the text table's key of why the last text was refused
    bool m_manualLock = false;
    bool m_scaleUnavailable = false;
    bool m_finished = false;
    QString m_scaleErrorMessage;
    int m_scaleFailures = 0;
    QMetaObject::Connection m_weightConnection;
    QMetaObject::Connection m_stateConnection;
};
