#pragma once

#include "features/products/domain/entities/product.h"
#include "features/stock_transfer/presentation/cubits/add_stock_transfer_cubit.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ProductsRepository;
class SearchTextCubit;

// A product the sheet lists: roles productId, name, sku, stockText (plain decimal form).
struct TransferPickerRow
{
    Product product;

    static TransferPickerRow of(const Product &product) { return {product}; }
    QString key() const { return product.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TransferPickerRow &) const = default;
};

struct TransferPickerState
{
    QList<Product> products;                            // the newest search's first 50, by name
    ActionStatus::Value status = ActionStatus::Initial; // of the newest search
    QString errorMessage;                               // why it failed; the products stay
    std::optional<Product> selected;

    bool operator==(const TransferPickerState &) const = default;
};

// The product sheet of the new-transfer form: searches the source shop's catalogue 500 ms after
// the last keystroke (the newest search's answer wins), takes one product and adds it to the form
// with a quantity above 0 and at most the product's stock, a whole number for goods counted in
// whole units.
class TransferProductPicker : public StateHolderBase(Cubit<TransferPickerState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *products READ products CONSTANT) // TransferPickerRow
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)          // "search" and "quantity", as typed
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY stateChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY stateChanged)
    Q_PROPERTY(QString selectedStockText READ selectedStockText NOTIFY stateChanged)

public:
    static constexpr int debounceMs = 500;
    static constexpr int pageLimit = 50;

    // Takes the products repository from the registry.
    explicit TransferProductPicker(QObject *parent = nullptr);
    TransferProductPicker(std::shared_ptr<ProductsRepository> products, QObject *parent = nullptr);

    // A fresh sheet for the source shop: nothing selected, the first products listed. The
    // quantity typed keeps its text.
    Q_INVOKABLE void open(const QString &fromShopId);
    void updateSearch(const QString &text);
    Q_INVOKABLE void select(const QString &productId);
    // Adds the selected product with the typed quantity to the form; false when the quantity is
    // refused (the form tells the refusal).
    bool addTo(AddStockTransferCubit *form, const QString &typedQuantity);
    // addTo() with the quantity field's text.
    Q_INVOKABLE bool addTo(AddStockTransferCubit *form);
    QCoro::Task<void> search(QString text);

    ListModel<TransferPickerRow> *products() const { return m_rows; }
    FormModel *fields() const { return m_fields; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    bool hasSelection() const { return state().selected.has_value(); }
    QString selectedName() const;
    QString selectedStockText() const;

private:
    std::shared_ptr<ProductsRepository> m_repository;
    ListModel<TransferPickerRow> *m_rows = nullptr;
    FormModel *m_fields = nullptr;
    SearchTextCubit *m_search = nullptr;
    // The search text of the products listed (or of the picked product's name in the field):
    // a pause in typing searches only when it applies another text.
    QString m_applied;
    QString m_searchQuery; // the search holder's query last delivered
    std::optional<qint64> m_shopId;
    RequestGeneration m_generation;
};
