/*
 * Starts loading the shared shop list as soon as the model is built, without awaiting it.
 */
#include "features/shops/presentation/cubits/shops_page_model.h"

#include "core/di/service_registry.h"
#include "platform/async/detach.h"

ShopsPageModel::ShopsPageModel(QObject *parent)
    : QObject(parent)
    , m_list(sl<ShopListingCubit>())
{
    detach(m_list->loadInitialData());
}

ShopsPageModel::~ShopsPageModel() = default;
