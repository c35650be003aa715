/*
 * Fills the store with one big generated shop, so that lists and searches have many rows to work
 * on. Categories and products are computed from their index alone, without random numbers, so a
 * fresh store gets the same ones again. addShop writes the owner's link, the shop, its categories
 * and products, and then hands over to the customer, order and purchase seeds. The two public
 * functions wrap it: ensure recounts the sales figures on each successful call, while
 * ensureWithDeliveriesAndTransfers adds further data and leaves a marker that makes later calls
 * return at once.
 */
#include "catalogue/large_shop_seed.h"

#include "catalogue/product_sales.h"
#include "customers/large_shop_customers.h"
#include "demo_store.h"
#include "orders/large_shop_deliveries.h"
#include "orders/large_shop_orders.h"
#include "purchasing/large_shop_purchases.h"
#include "transfers/large_shop_transfers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace {

// Ids are this base plus the index, so the category at index 0 is 1001 and the product at index 0
// is 100001. A product's categoryId is computed from the same base, which keeps the two
// collections linked.
constexpr int largeShopFirstCategoryId = 1001;
constexpr int largeShopFirstProductId = 100001;
constexpr int largeShopLooseCategories = 10; // the first ten sell by the kg
const QString largeShopCreatedAt = QStringLiteral("2024-06-01T09:30:00.000Z");

// Thirty category names in English and thirty in Hindi, each with the items it sells.
struct LargeShopCategory
{
    // Plain pointers to string literals, which live as long as the program. The Hindi ones need
    // QString::fromUtf8 when they are read.
    const char *name;
    QList<const char *> items;
};

// The order of this list carries meaning: a category's position gives its id, and positions 0 to 9
// and 30 to 39 are the ones sold loose. Adding or moving an entry shifts both. The list must also
// hold at least categoryCount entries, since at() is called with positions up to that count.
const QList<LargeShopCategory> &largeShopCategories()
{
    // Built on the first call and kept, as largeShopProduct asks for it once per product.
    static const QList<LargeShopCategory> categories = [] {
        QList<LargeShopCategory> list{
            {"Rice", {"Basmati Rice", "Sona Masoori Rice", "Kolam Rice", "Brown Rice"}},
            {"Flours", {"Wheat Atta", "Besan", "Rice Flour", "Ragi Flour"}},
            {"Pulses", {"Toor Dal", "Moong Dal", "Chana Dal", "Masoor Dal"}},
            {"Sugar and Jaggery", {"Sugar", "Jaggery", "Khandsari Sugar", "Mishri"}},
            {"Dry Fruits", {"Almonds", "Cashews", "Raisins", "Walnuts"}},
            {"Loose Spices", {"Turmeric", "Red Chilli", "Coriander Seeds", "Cumin Seeds"}},
            {"Millets", {"Jowar", "Bajra", "Foxtail Millet", "Kodo Millet"}},
            {"Seeds", {"Flax Seeds", "Sesame Seeds", "Sunflower Seeds", "Pumpkin Seeds"}},
            {"Salt", {"Rock Salt", "Iodised Salt", "Black Salt", "Sea Salt"}},
            {"Poha and Rava", {"Poha", "Rava", "Dalia", "Sabudana"}},
            {"Masala Blends",
             {"Garam Masala", "Chole Masala", "Pav Bhaji Masala", "Sambar Masala"}},
            {"Edible Oils", {"Mustard Oil", "Groundnut Oil", "Sunflower Oil", "Rice Bran Oil"}},
            {"Ghee and Butter", {"Cow Ghee", "Buffalo Ghee", "Salted Butter", "White Butter"}},
            {"Tea", {"Assam Tea", "Masala Tea", "Green Tea", "Darjeeling Tea"}},
            {"Coffee", {"Filter Coffee", "Instant Coffee", "Chicory Coffee", "Cold Brew Coffee"}},
            {"Biscuits",
             {"Glucose Biscuits", "Cream Biscuits", "Marie Biscuits", "Masala Crackers"}},
            {"Snacks", {"Masala Peanuts", "Aloo Bhujia", "Banana Chips", "Masala Chips"}},
            {"Noodles and Pasta", {"Masala Noodles", "Penne Pasta", "Vermicelli", "Hakka Noodles"}},
            {"Pickles", {"Mango Pickle", "Lemon Pickle", "Mixed Pickle", "Chilli Pickle"}},
            {"Sauces", {"Tomato Ketchup", "Chilli Sauce", "Soy Sauce", "Green Chutney"}},
            {"Dairy", {"Paneer", "Curd", "Cheese Slices", "Flavoured Milk"}},
            {"Bakery", {"Bread", "Pav", "Rusk", "Masala Khari"}},
            {"Beverages", {"Mango Drink", "Lemon Soda", "Jeera Masala Soda", "Coconut Water"}},
            {"Soaps", {"Neem Soap", "Sandal Soap", "Glycerine Soap", "Lime Soap"}},
            {"Detergents", {"Washing Powder", "Liquid Detergent", "Detergent Bar", "Dishwash Gel"}},
            {"Personal Care", {"Coconut Hair Oil", "Toothpaste", "Shampoo", "Face Wash"}},
            {"Cleaning", {"Floor Cleaner", "Toilet Cleaner", "Glass Cleaner", "Phenyl"}},
            {"Pooja Items", {"Agarbatti", "Camphor", "Cotton Wicks", "Dhoop"}},
            {"Baby Care", {"Baby Soap", "Baby Powder", "Baby Oil", "Diapers"}},
            {"Stationery", {"Notebook", "Ball Pen", "Pencil Box", "Glue Stick"}},
            {"चावल", {"बासमती चावल", "सोना मसूरी चावल", "इंद्रायणी चावल", "कोलम चावल"}},
            {"आटा", {"गेहूं आटा", "बेसन", "मक्के का आटा", "बाजरे का आटा"}},
            {"दालें", {"तूर दाल", "मूंग दाल", "उड़द दाल", "चना दाल"}},
            {"गुड़ और शक्कर", {"गुड़", "शक्कर", "देसी खांड", "बूरा"}},
            {"सूखे मेवे", {"बादाम", "काजू", "किशमिश", "अखरोट"}},
            {"खड़े मसाले", {"हल्दी", "लाल मिर्च", "धनिया", "जीरा"}},
            {"मोटा अनाज", {"ज्वार", "बाजरा", "रागी", "कुटकी"}},
            {"बीज", {"अलसी", "तिल", "सूरजमुखी बीज", "कद्दू बीज"}},
            {"नमक", {"सेंधा नमक", "आयोडीन नमक", "काला नमक", "समुद्री नमक"}},
            {"पोहा और रवा", {"पोहा", "रवा", "दलिया", "साबूदाना"}},
            {"मसाले", {"गरम मसाला", "छोले मसाला", "चाट मसाला", "सांभर मसाला"}},
            {"खाद्य तेल", {"सरसों तेल", "मूंगफली तेल", "सोयाबीन तेल", "तिल का तेल"}},
            {"घी", {"गाय का घी", "भैंस का घी", "देसी घी", "मक्खन"}},
            {"चाय", {"असम चाय", "मसाला चाय", "इलायची चाय", "अदरक चाय"}},
            {"कॉफ़ी", {"फ़िल्टर कॉफ़ी", "इंस्टेंट कॉफ़ी", "चिकोरी कॉफ़ी", "कोल्ड कॉफ़ी"}},
            {"बिस्कुट", {"ग्लूकोज़ बिस्कुट", "क्रीम बिस्कुट", "नमकीन बिस्कुट", "मसाला बिस्कुट"}},
            {"नमकीन", {"आलू भुजिया", "मसाला मूंगफली", "मिक्सचर", "सेव"}},
            {"सेवई", {"सेवई", "मैगी मसाला", "पास्ता", "नूडल्स"}},
            {"अचार", {"आम का अचार", "नींबू का अचार", "मिर्च का अचार", "मिक्स अचार"}},
            {"चटनी", {"हरी चटनी", "इमली चटनी", "टमाटर सॉस", "मसाला चटनी"}},
            {"दूध उत्पाद", {"पनीर", "दही", "छाछ", "खोया"}},
            {"बेकरी", {"ब्रेड", "पाव", "रस्क", "खारी"}},
            {"पेय", {"आम पना", "नींबू पानी", "जलजीरा", "नारियल पानी"}},
            {"साबुन", {"नीम साबुन", "चंदन साबुन", "हल्दी साबुन", "नींबू साबुन"}},
            {"डिटर्जेंट", {"कपड़े धोने का पाउडर", "डिटर्जेंट बार", "बर्तन साबुन", "तरल डिटर्जेंट"}},
            {"निजी देखभाल", {"नारियल तेल", "टूथपेस्ट", "शैम्पू", "फेस वॉश"}},
            {"सफ़ाई", {"फ़र्श क्लीनर", "टॉयलेट क्लीनर", "फिनाइल", "झाड़ू"}},
            {"पूजा सामग्री", {"अगरबत्ती", "कपूर", "रुई की बत्ती", "धूप"}},
            {"शिशु देखभाल", {"बेबी साबुन", "बेबी पाउडर", "बेबी तेल", "डायपर"}},
            {"स्टेशनरी", {"कॉपी", "पेन", "पेंसिल", "गोंद"}}};
        return list;
    }();
    return categories;
}

const QStringList &largeShopBrands()
{
    static const QStringList brands{
        QStringLiteral("Annapurna"), QStringLiteral("Shree"), QStringLiteral("Gokul"),
        QStringLiteral("Tara"),      QStringLiteral("Vijay"), QStringLiteral("Nandini"),
        QStringLiteral("Sahyadri"),  QStringLiteral("Ganga"), QStringLiteral("Kaveri"),
        QStringLiteral("Himalaya"),  QStringLiteral("Laxmi"), QStringLiteral("Surya"),
        QStringLiteral("अन्नपूर्णा"),   QStringLiteral("श्री"),   QStringLiteral("गोकुल"),
        QStringLiteral("गंगा"),       QStringLiteral("कावेरी"), QStringLiteral("लक्ष्मी"),
        QStringLiteral("सूर्य"),       QStringLiteral("विजय")};
    return brands;
}

// Successive indexes walk through the categories, and round says how many full passes came before.
// Within a category, round alone picks item, brand, pack size and variant. Round 85 in "Tea" gives
// item 85 % 4 = 1, brand 21 % 20 = 1, pack 100 * (1 + 5) and variant 2: "Shree Masala Tea 600 g
// #2".
QJsonObject largeShopProduct(int index)
{
    const int categoryIndex = index % LargeShopSeed::categoryCount;
    const LargeShopCategory &category = largeShopCategories().at(categoryIndex);
    const int round = index / LargeShopSeed::categoryCount;
    const QString item = QString::fromUtf8(category.items.at(round % category.items.size()));
    // The 4 is the number of items in each category: the brand moves on once every item has been
    // used with it.
    const QString brand = largeShopBrands().at((round / 4) % largeShopBrands().size());
    // The 30 is where the Hindi half of the list begins; its first ten categories match the
    // English ones in being sold by weight.
    const bool loose = categoryIndex < largeShopLooseCategories ||
                       (categoryIndex >= 30 && categoryIndex < 30 + largeShopLooseCategories);
    // Four items times twenty brands make 80 pairs, after which they repeat. The variant then
    // rises by one, which keeps names within a category distinct. A change in the number of brands
    // or items must be carried over to this 80.
    const int variant = round / 80 + 1;
    const QString name = loose ? QStringLiteral("%1 %2 (loose) #%3").arg(brand, item).arg(variant)
                               : QStringLiteral("%1 %2 %3 g #%4")
                                     .arg(brand, item)
                                     .arg(100 * (1 + round % 10))
                                     .arg(variant);
    const int id = largeShopFirstProductId + index;
    // Prices run from 20 to at most 499.75 and jump about between neighbours, so price order
    // differs from id order. Index 10 gives 20 + 370 + 0.5 = 390.5.
    const double price = std::round((20 + (index * 37) % 480 + (index % 4) * 0.25) * 100) / 100;
    // Loose goods get quarter kilos from 0 to 99.75, pieces whole numbers from 0 to 119. The
    // product at index 3, if loose, holds 39 / 4 = 9.75, just under its threshold of 10, and so is
    // low on stock.
    double stock = loose ? ((index * 13) % 400) / 4.0 : double((index * 7) % 120);
    // Every seventeenth product is sold out, whatever the formula gave, so the out-of-stock list
    // has rows too.
    if (index % 17 == 0)
        stock = 0;
    const double threshold = loose ? 10 : 8;
    // The SKU and barcode count from 1 with leading zeros: index 41 gives "AMM-00042" and
    // "8908000000042". The mrp is the price plus 5 percent, rounded to two decimals, so 390.5
    // becomes 410.03 and the selling price stays below it.
    QJsonObject product{
        {QStringLiteral("id"), id},
        {QStringLiteral("shopId"), LargeShopSeed::shopId},
        {QStringLiteral("name"), name},
        {QStringLiteral("sku"), QStringLiteral("AMM-%1").arg(index + 1, 5, 10, QLatin1Char('0'))},
        {QStringLiteral("barcode"),
         QStringLiteral("89080%1").arg(index + 1, 8, 10, QLatin1Char('0'))},
        {QStringLiteral("categoryId"), largeShopFirstCategoryId + categoryIndex},
        {QStringLiteral("unit"), loose ? QStringLiteral("KG") : QStringLiteral("PIECE")},
        {QStringLiteral("mrp"), std::round(price * 105) / 100},
        {QStringLiteral("basePrice"), price},
        {QStringLiteral("gstRate"), QJsonArray{0, 5, 12, 18}.at(index % 4)},
        {QStringLiteral("currentStock"), stock},
        {QStringLiteral("lowStockThreshold"), threshold},
        {QStringLiteral("manageInventory"), true},
        {QStringLiteral("description"), QJsonValue()},
        {QStringLiteral("imageUrl"), QJsonValue()},
        {QStringLiteral("images"), QJsonArray()},
        {QStringLiteral("createdAt"), largeShopCreatedAt},
        {QStringLiteral("updatedAt"), largeShopCreatedAt}};
    // No sales are known while the product is being built; the figures come from
    // ProductSales::recount after addShop.
    ProductSales::markUnsold(product);
    return product;
}

} // namespace

namespace LargeShopSeedDetail {

// The shop, its customers, its sales and its purchasing, when the store does not have them yet;
// its products' sales figures are counted by the caller, once the sales are all in.
bool addShop(DemoStore &store)
{
    using namespace LargeShopSeed;
    // The rows hold the shop id as a number, while the store's lookups take it as text.
    const QString shopText = QString::number(shopId);
    // An existing shop row is taken to mean that its categories and products are there, so only
    // the customers, orders and purchases are still ensured. This brings a store that has the shop
    // without them up to date.
    if (store.get(QStringLiteral("shops"), shopText))
        return LargeShopCustomers::ensure(store) && LargeShopOrders::ensure(store) &&
               LargeShopPurchases::ensure(store);
    // The shop needs user 1 as its owner. Without that user the function gives up before it has
    // written anything.
    const auto owner = store.get(QStringLiteral("users"), QStringLiteral("1"));
    if (!owner)
        return false;
    // The id is added to the owner's present list, because the update replaces the whole field and
    // the other shops must stay in it.
    QJsonArray shopIds = owner->value(u"shopIds").toArray();
    shopIds.append(shopId);
    if (!store.update(QStringLiteral("users"), QStringLiteral("1"),
                      {{QStringLiteral("shopIds"), shopIds}}))
        return false;
    const QJsonObject shop{
        {QStringLiteral("id"), shopId},
        {QStringLiteral("name"), QStringLiteral("Annapurna Mega Mart")},
        {QStringLiteral("ownerId"), 1},
        {QStringLiteral("storeTypeId"), 1},
        {QStringLiteral("address"), QStringLiteral("Plot 12, Hinjewadi Phase 1")},
        {QStringLiteral("city"), QStringLiteral("Pune")},
        {QStringLiteral("state"), QStringLiteral("Maharashtra")},
        {QStringLiteral("pincode"), QStringLiteral("411057")},
        {QStringLiteral("status"), QStringLiteral("ACTIVE")},
        {QStringLiteral("createdAt"), largeShopCreatedAt}};
    if (!store.insert(QStringLiteral("shops"), shop))
        return false;

    // Both collections are gathered first and handed over in one insertAll each, instead of one
    // store call per row.
    QJsonArray categories;
    for (int index = 0; index < categoryCount; ++index) {
        categories.append(QJsonObject{
            {QStringLiteral("id"), largeShopFirstCategoryId + index},
            {QStringLiteral("shopId"), shopId},
            {QStringLiteral("name"), QString::fromUtf8(largeShopCategories().at(index).name)},
            {QStringLiteral("image"), QJsonValue()},
            {QStringLiteral("createdAt"), largeShopCreatedAt}});
    }
    QJsonArray products;
    for (int index = 0; index < productCount; ++index)
        products.append(largeShopProduct(index));
    // The chain stops at the first failure, so customers, orders and purchases are not attempted
    // unless the categories and products went in.
    return store.insertAll(QStringLiteral("categories"), categories) &&
           store.insertAll(QStringLiteral("products"), products) &&
           LargeShopCustomers::ensure(store) && LargeShopOrders::ensure(store) &&
           LargeShopPurchases::ensure(store);
}

} // namespace LargeShopSeedDetail

namespace LargeShopSeed {

bool ensure(DemoStore &store)
{
    // The recount needs the orders in the store, hence its place after addShop. It also runs when
    // the shop was there already.
    return LargeShopSeedDetail::addShop(store) &&
           ProductSales::recount(store, QString::number(shopId));
}

bool ensureWithDeliveriesAndTransfers(DemoStore &store)
{
    // The marker is a record of its own, keyed by the shop id. The shop row could not serve, since
    // ensure creates it without deliveries or transfers.
    const QString added = QStringLiteral("largeShopAdded");
    if (store.get(added, QString::number(shopId)))
        return true;
    // The recount comes after the deliveries and so sees the store as they leave it. The marker is
    // written last: if a step fails, it is missing and the next call goes through the steps again.
    return LargeShopSeedDetail::addShop(store) && LargeShopDeliveries::ensure(store) &&
           ProductSales::recount(store, QString::number(shopId)) &&
           LargeShopTransfers::ensure(store) &&
           store.insert(added, {{QStringLiteral("id"), shopId}}).has_value();
}

} // namespace LargeShopSeed
