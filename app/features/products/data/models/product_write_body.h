#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/http/http_request.h"

#include <QString>
#include <QStringList>

// The request bodies of the catalogue writes, in the service's names: "basePrice" for the
// price, "initialStock" for a new product's stock, the service's unit name (grams sent as KG
// with stock and price converted), at most three picked image files under "images".
namespace ProductWriteBody {

inline constexpr int maxUploadedImages = 3;

// A new product: a JSON body without picked files, else a multipart form with them. The stock
// goes as entered.
HttpBody forCreate(const Product &product);

// A change: always a multipart form. The stock and GST rate go only when they differ from what
// the form opened with, so a sale made meanwhile is not overwritten. When the remote images
// differ from the opened ones (one removed, or all), "keepImageUrls" lists the addresses that
// stay, as a JSON array text.
MultipartForm forUpdate(const Product &edited, const Product &opened);

// The stock-only change: "currentStock" as entered and "expectedStock", the stock it was worked
// out from, which the service must still hold for the change to be made.
MultipartForm forStock(double stock, double expectedStock);

// A category: "name" and "image" as JSON, or a multipart form with the picture file under
// "image" when the image names an existing local file.
HttpBody forCategory(const ProductCategory &category);

// A real number as form text: 120 as "120.0", 2.75 as "2.75".
QString formReal(double value);
// Whether an image entry is a web address (never uploaded) rather than a local file.
bool isRemoteImage(const QString &image);
// The first three non-empty images of the product that are local files, in order.
QStringList localImagePaths(const Product &product);

} // namespace ProductWriteBody
