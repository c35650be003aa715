#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ProductsRepository;

// How the stock sheet's quantity changes the stock.
namespace StockMode {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Set,   // the quantity becomes the stock
    Add,   // the stock grows by the quantity
    Remove // the stock shrinks by the quantity
};
Q_ENUM_NS(Value)
} // namespace StockMode

// The stock sheet's rules, apart from the view. Quantities are read as typed; results are
// kept to three decimals (grams and millilitres), and what the sheet shows is what it sends.
namespace StockAdjustment {
// The stock after the change; none while the quantity does not read.
std::optional<double> preview(StockMode::Value mode, double current, const QString &text);
// The message key of the quantity's check, first failing first; empty when it passes.
QString check(StockMode::Value mode, double current, const QString &text, const QString &unit);
// A stock as shown and sent: up to three decimals, no trailing zeros ("12.5", "8").
QString stockText(double stock);
// Whether two stocks are the same to the gram.
bool sameStock(double left, double right);
} // namespace StockAdjustment

struct ManageStockState
{
    double currentStock = 0; // the stock the service held when last read
    bool stockMoved = false; // the last save found another stock than the one shown
    StockMode::Value mode = StockMode::Set;
    QString quantityText;
    QString fieldError; // the quantity's message key, from the last save attempt
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // a failed save's text
    bool operator==(const ManageStockState &) const = default;
};

// The stock sheet's state holder: sets, adds to or removes from one product's stock and shows
// the stock that will result. A save reads the stock the service holds first: when it moved
// since the sheet showed it (a sale, another device), the sheet shows the new figure and its
// result and sends nothing until the user saves again; otherwise it sends the result on
// condition that the service still holds that stock. A saved stock is announced on the
// catalogue's change channel (the repository), which the screens that show it follow.
class ManageStockCubit : public StateHolderBase(Cubit<ManageStockState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString productName READ productName NOTIFY productChanged)
    // The unit in the form's naming ("kg", "pcs"); the view shows its text.
    Q_PROPERTY(QString unit READ unit NOTIFY productChanged)
    Q_PROPERTY(QString currentStockText READ currentStockText NOTIFY stateChanged)
    // The last save found that the service holds another stock than the sheet showed.
    Q_PROPERTY(bool stockMoved READ stockMoved NOTIFY stateChanged)
    Q_PROPERTY(StockMode::Value mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY stateChanged)
    Q_PROPERTY(QString fieldError READ fieldError NOTIFY stateChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY stateChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY stateChanged)
    Q_PROPERTY(bool previewNegative READ previewNegative NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // With the registry's repository.
    explicit ManageStockCubit(QObject *parent = nullptr);
    explicit ManageStockCubit(std::shared_ptr<ProductsRepository> repository,
                              QObject *parent = nullptr);

    // Starts over for a product (a Product in the variant): mode Set, its stock in the field.
    Q_INVOKABLE void open(const QVariant &product);
    void openFor(const Product &product);
    // Set refills the field with the stock, Add and Remove empty it (also for the chosen mode).
    Q_INVOKABLE void setMode(StockMode::Value mode);
    Q_INVOKABLE void setQuantityText(const QString &text);
    // Checks the quantity and saves the resulting stock. Ignored while a save runs.
    Q_INVOKABLE void save();
    // The sheet went away: a save still running ends without a toast or a result.
    Q_INVOKABLE void dismiss();
    QCoro::Task<void> saveNow();

    QString productName() const { return m_product.name; }
    QString unit() const;
    QString currentStockText() const;
    bool stockMoved() const { return state().stockMoved; }
    StockMode::Value mode() const { return state().mode; }
    QString quantityText() const { return state().quantityText; }
    QString fieldError() const { return state().fieldError; }
    bool hasPreview() const { return previewValue().has_value(); }
    QString previewText() const;
    bool previewNegative() const { return previewValue().value_or(0) < 0; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

signals:
    void productChanged();

private:
    std::optional<double> previewValue() const;

    std::shared_ptr<ProductsRepository> m_repository;
    RequestGeneration m_opening; // a new product or a dismissal outdates a running save
    Product m_product;
};
