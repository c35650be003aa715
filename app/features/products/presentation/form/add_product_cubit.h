#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class ProductsRepository;

// The outcome of the product form's save: nothing sent yet, sending, accepted, or failed with
// the text to show (a failing check's or the service's, in the language shown).
struct AddProductState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only
    bool operator==(const AddProductState &) const = default;
};

// Checks a product the form built and sends it as a new product or as a change. A failing
// check emits its text at once and sends nothing.
class AddProductCubit : public StateHolderBase(Cubit<AddProductState>)
{
    Q_OBJECT

public:
    explicit AddProductCubit(std::shared_ptr<ProductsRepository> repository,
                             QObject *parent = nullptr);

    // A new product: its id becomes "p-" and the time in milliseconds.
    QCoro::Task<void> saveProduct(Product draft);
    // A change of `opened` (the product as the form opened it): the service is told only what
    // differs where that matters (stock, GST rate, images).
    QCoro::Task<void> updateProduct(Product edited, Product opened);

    // The first failing check's key, in check order; empty when the product passes. A counted
    // unit asks for a whole stock only when the stock or the unit differs from `opened` (a
    // stored fraction that was not touched stays as it is).
    static QString check(const Product &draft, const std::optional<Product> &opened = std::nullopt);
    // The product as it is sent: name, SKU and description trimmed, the SKU upper-cased, the
    // first image as the main one.
    static Product normalised(Product draft);

private:
    QCoro::Task<void> send(Product product, std::optional<Product> opened);

    std::shared_ptr<ProductsRepository> m_repository;
};
