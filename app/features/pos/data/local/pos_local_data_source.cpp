/*
 * Stores sale records as JSON texts in the preferences store, under keys made of a base name, the
 * user and the shop. Lists are loaded through readList and decodeEach, which skips what does not
 * read, and saved through encodeEach, which refuses the whole list for one bad record, and
 * saveList. m_readKeys links the two sides: readList notes the keys it has read, and saveList
 * writes only noted keys. So init() must finish first, then a list's load, then its save. The held
 * order number and the unanswered order are single values outside that rule.
 */
#include "features/pos/data/local/pos_local_data_source.h"

#include "core/utils/checked_number.h"
#include "features/pos/data/models/sale_record_codec.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSaleStore, "pos.store")

namespace {

// Base names of the stored keys. Changing one leaves data saved under the old name unread.
constexpr const char *activeCartKey = "pos_active_cart_v1";
constexpr const char *heldOrdersKey = "pos_held_orders_v1";
constexpr const char *heldOrderSequenceKey = "pos_held_order_sequence_v1";
constexpr const char *unansweredOrderKey = "pos_unanswered_order_v1";
constexpr const char *unprintedReceiptsKey = "pos_unprinted_receipts_v1";

// Decodes every stored text; one that does not read is logged and left out.
template <typename Record, typename Decode>
QList<Record> decodeEach(const QStringList &texts, Decode decode, const char *what)
{
    QList<Record> records;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The try sits inside the loop, so a bad entry costs only itself: of three texts with an
        // unreadable second, the first and third are kept in order.
        try {
            records.append(decode(SaleRecordCodec::parseObject(texts[i])));
        } catch (const SaleRecordCodec::SaleRecordError &error) {
            qCWarning(lcSaleStore).noquote()
                << "Skipped unreadable" << what << "entry" << i << ":" << error.what();
        }
    }
    return records;
}

// Kept out of the coroutines, whose frames must not hold the logging statement's locals.
void warnNotSaved(const char *what, const char *reason)
{
    qCWarning(lcSaleStore).nospace() << "The " << what << " was not saved: " << reason;
}

// The stored texts of the records, each read back first: none when one would not read (an
// infinite price, a total beyond the service's bounds), so what cannot be read is never written.
template <typename Record, typename Encode, typename Decode>
std::optional<QStringList> encodeEach(const QList<Record> &records, Encode encode, Decode decode,
                                      const char *what)
{
    QStringList texts;
    texts.reserve(records.size());
    for (const Record &record : records) {
        QString text = QString::fromUtf8(encode(record).toJson());
        try {
            decode(SaleRecordCodec::parseObject(text));
        } catch (const SaleRecordCodec::SaleRecordError &error) {
            qCWarning(lcSaleStore).noquote()
                << "Not stored: a" << what << "entry would not read back:" << error.what();
            // Gives up the whole list rather than storing it one record short. An empty input is
            // no failure: it gives an empty list, which can be written.
            return std::nullopt;
        }
        texts.append(std::move(text));
    }
    return texts;
}

} // namespace

PosLocalDataSource::PosLocalDataSource(StoreOpener openStore)
    : m_openStore(std::move(openStore))
{
}

QCoro::Task<void> PosLocalDataSource::init()
{
    if (m_store)
        co_return;
    auto store = co_await m_openStore();
    // Two callers can both pass the first check and await the opener; the one that resumes later
    // must not replace the store already in use.
    if (!m_store)
        m_store = std::move(store);
}

// Encoding the ids keeps the slashes unambiguous: user "a/b" with shop "c" ends in "a%2Fb/c", user
// "a" with shop "b/c" in "a/b%2Fc". All parts go into one arg call because a further call would
// take the "%2" of an encoded "%2F" for a place marker.
QString PosLocalDataSource::keyOf(const char *base, const SaleScope &scope) const
{
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(base), QString::fromLatin1(QUrl::toPercentEncoding(scope.userId)),
             QString::fromLatin1(QUrl::toPercentEncoding(scope.shopId)));
}

QStringList PosLocalDataSource::readList(const char *base, const SaleScope &scope)
{
    if (!m_store || !scope.isValid())
        return {};
    const QString key = keyOf(base, scope);
    // Noted even when nothing is stored yet, or a new shop could never save its first list.
    m_readKeys.insert(key);
    return m_store->stringList(key).value_or(QStringList());
}

QList<CartItem> PosLocalDataSource::loadActiveCart(const SaleScope &scope)
{
    return decodeEach<CartItem>(readList(activeCartKey, scope), SaleRecordCodec::decodeCartItem,
                                "cart line");
}

QList<HeldOrder> PosLocalDataSource::loadHeldOrders(const SaleScope &scope)
{
    return decodeEach<HeldOrder>(readList(heldOrdersKey, scope), SaleRecordCodec::decodeHeldOrder,
                                 "held order");
}

std::optional<int> PosLocalDataSource::loadHeldOrderSequence(const SaleScope &scope) const
{
    if (!m_store || !scope.isValid())
        return 1;
    const QString key = keyOf(heldOrderSequenceKey, scope);
    // Absent and unreadable must stay apart: absent gives 1, while none makes HeldOrderBook fall
    // back to the largest number on its list.
    if (!m_store->contains(key))
        return 1;
    const std::optional<qint64> stored = m_store->integer(key);
    if (!stored) {
        qCWarning(lcSaleStore) << "Unreadable held order sequence: not a whole number";
        return std::nullopt;
    }
    // A stored 5000000000, for example, becomes 2147483647 instead of wrapping.
    return CheckedNumber::clamped<int>(*stored);
}

std::optional<UnansweredOrder> PosLocalDataSource::loadUnansweredOrder(const SaleScope &scope) const
{
    if (!m_store || !scope.isValid())
        return std::nullopt;
    const QString key = keyOf(unansweredOrderKey, scope);
    if (!m_store->contains(key))
        return std::nullopt;
    const std::optional<QString> text = m_store->string(key);
    if (!text) {
        qCWarning(lcSaleStore) << "Unreadable unanswered order: not a text";
        // An empty mark instead of none, so the caller still learns that an order was stored.
        return UnansweredOrder{};
    }
    const QList<PosCheckoutRequest> read = decodeEach<PosCheckoutRequest>(
        QStringList{*text}, SaleRecordCodec::decodeOrderRequest, "unanswered order");
    return UnansweredOrder{.sent = read.isEmpty() ? std::nullopt : std::optional(read.first())};
}

QCoro::Task<bool> PosLocalDataSource::saveUnansweredOrder(SaleScope scope,
                                                          std::optional<PosCheckoutRequest> request)
{
    if (!m_store || !scope.isValid())
        co_return false;
    const QString key = keyOf(unansweredOrderKey, scope);
    std::optional<QStringList> texts;
    if (request) {
        texts = encodeEach(QList<PosCheckoutRequest>{*request}, SaleRecordCodec::encodeOrderRequest,
                           SaleRecordCodec::decodeOrderRequest, "unanswered order");
        if (!texts)
            co_return false;
    }
    // texts is none here only when no request was given, so a request that fails to encode never
    // leads to a removal.
    auto writing = texts ? m_store->setString(key, texts->constFirst()) : m_store->remove(key);
    const bool written = co_await std::move(writing);
    if (!written)
        warnNotSaved("unanswered order", "the write failed");
    co_return written;
}

QList<BookedSale> PosLocalDataSource::loadUnprintedReceipts(const SaleScope &scope)
{
    return decodeEach<BookedSale>(readList(unprintedReceiptsKey, scope),
                                  SaleRecordCodec::decodeBookedSale, "unprinted receipt");
}

// A plain function, not a coroutine: nothing suspends between reading the list and starting
// saveList. The load also notes the key, which saveList requires; an invalid scope is not noted,
// so its save is refused.
QCoro::Task<bool> PosLocalDataSource::addUnprintedReceipt(SaleScope scope, BookedSale sale)
{
    QList<BookedSale> sales = loadUnprintedReceipts(scope);
    sales.removeIf([&](const BookedSale &kept) {
        return kept.sent.idempotencyKey == sale.sent.idempotencyKey;
    });
    // The new sale goes last even when it replaces one: keys A, B with A added again become B, A.
    sales.append(std::move(sale));
    return saveList(keyOf(unprintedReceiptsKey, scope),
                    encodeEach(sales, SaleRecordCodec::encodeBookedSale,
                               SaleRecordCodec::decodeBookedSale, "unprinted receipt"),
                    "unprinted receipts");
}

QCoro::Task<bool> PosLocalDataSource::removeUnprintedReceipt(SaleScope scope,
                                                             QString idempotencyKey)
{
    QList<BookedSale> sales = loadUnprintedReceipts(scope);
    sales.removeIf(
        [&](const BookedSale &kept) { return kept.sent.idempotencyKey == idempotencyKey; });
    return saveList(keyOf(unprintedReceiptsKey, scope),
                    encodeEach(sales, SaleRecordCodec::encodeBookedSale,
                               SaleRecordCodec::decodeBookedSale, "unprinted receipt"),
                    "unprinted receipts");
}

// An empty cart is stored as an empty list, provided the scope's cart was loaded before.
QCoro::Task<bool> PosLocalDataSource::saveActiveCart(SaleScope scope, QList<CartItem> items)
{
    return saveList(keyOf(activeCartKey, scope),
                    encodeEach(items, SaleRecordCodec::encodeCartItem,
                               SaleRecordCodec::decodeCartItem, "cart line"),
                    "active cart");
}

QCoro::Task<bool> PosLocalDataSource::saveHeldOrders(SaleScope scope, QList<HeldOrder> orders)
{
    return saveList(keyOf(heldOrdersKey, scope),
                    encodeEach(orders, SaleRecordCodec::encodeHeldOrder,
                               SaleRecordCodec::decodeHeldOrder, "held order"),
                    "held orders");
}

// A single number needs no earlier read, so only an open store and a valid scope are asked for.
QCoro::Task<bool> PosLocalDataSource::saveHeldOrderSequence(SaleScope scope, int sequence)
{
    if (!m_store || !scope.isValid())
        co_return false;
    const bool written = co_await m_store->setInteger(keyOf(heldOrderSequenceKey, scope), sequence);
    if (!written)
        warnNotSaved("held order sequence", "the write failed");
    co_return written;
}

// The key and texts are the coroutine's own copies, but what is only a pointer that is used again
// after the write, so it must outlive it, as a string literal does.
QCoro::Task<bool> PosLocalDataSource::saveList(QString key, std::optional<QStringList> texts,
                                               const char *what)
{
    if (!m_store || !m_readKeys.contains(key)) {
        warnNotSaved(what, "it was not read from the store first");
        co_return false;
    }
    // encodeEach has already logged the reason.
    if (!texts)
        co_return false;
    const bool written = co_await m_store->setStringList(key, *texts);
    if (!written)
        warnNotSaved(what, "the write failed");
    co_return written;
}
