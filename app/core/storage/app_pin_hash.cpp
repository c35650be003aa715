/*
 * Makes and checks salted copies of a PIN, and still produces the earlier encoding so that old
 * copies can be recognised. make and matches run the same derivation on a worker thread; matches
 * takes the salt and the iteration count from the copy itself. The default count can therefore
 * change without making existing copies useless.
 */
#include "core/storage/app_pin_hash.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

namespace AppPinHash {

namespace {
constexpr QLatin1StringView pinHashScheme("pbkdf2-sha256");
constexpr int pinHashIterations = 100000;
// A copy asking for more work than this is not ours; refuse it rather than stall a worker.
constexpr int pinHashMaxIterations = 10000000;
constexpr int pinHashSaltBytes = 16;
// The key length is not written into the copy, so changing it would make existing copies fail the
// size comparison in matches.
constexpr int pinHashKeyBytes = 32;

QByteArray derivePinKey(const QString &pin, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt,
                                              iterations, pinHashKeyBytes);
}

bool sameBytesConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length without an early exit, so the time taken does
    // not tell where the first differing byte stands.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

QCoro::Task<QString> make(QString pin)
{
    // generate fills each byte, so the array can start uninitialized.
    QByteArray salt(pinHashSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = co_await QtConcurrent::run(derivePinKey, pin, salt, pinHashIterations);
    co_return QStringList{pinHashScheme, QString::number(pinHashIterations),
                          QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

QCoro::Task<bool> matches(QString stored, QString pin)
{
    const QStringList parts = stored.split(u'$');
    // Base64 has no "$", so a well-formed copy splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != pinHashScheme)
        co_return false;
    // The count comes from stored text, so it is checked before any work starts: "abc", 0 and
    // 10000001 are refused, 100000 passes.
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (!numeric || iterations < 1 || iterations > pinHashMaxIterations || salt.isEmpty() ||
        expected.isEmpty())
        co_return false;
    const QByteArray key = co_await QtConcurrent::run(derivePinKey, pin, salt, iterations);
    co_return sameBytesConstantTime(key, expected);
}

bool isSalted(const QString &stored)
{
    // The "$" belongs to the test. The earlier encoding is plain base64 and cannot contain it, so
    // the two forms are never confused.
    return stored.startsWith(pinHashScheme + u'$');
}

QString legacyEncoding(const QString &userId, const QString &pin)
{
    return QString::fromLatin1((userId + QStringLiteral("::") + pin).toUtf8().toBase64());
}

} // namespace AppPinHash
