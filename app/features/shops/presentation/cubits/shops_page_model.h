#pragma once

#include "features/shops/presentation/cubits/shop_listing_cubit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The shops screen's link to the shared shop list of the registry; it starts a load each time
// the screen is built.
class ShopsPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ShopListingCubit *list READ list CONSTANT)

public:
    explicit ShopsPageModel(QObject *parent = nullptr);
    ~ShopsPageModel() override;

    ShopListingCubit *list() const { return m_list.get(); }

private:
    std::shared_ptr<ShopListingCubit> m_list;
};
