/*
 * Derives a key from a password with salted PBKDF2 and keeps it as one text with all that is
 * needed to check it again. make() and matches() share passwordHashDerive(), so equal inputs give
 * equal keys. matches() reads salt and iteration count from the stored text, so forms written
 * under another passwordHashIterations still match.
 */
#include "password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
constexpr int passwordHashIterations = 10000;
// matches() refuses a stored key of any other length, so changing this makes every form stored
// before fail.
constexpr int passwordHashKeyBytes = 32;
constexpr int passwordHashSaltWords = 4; // 16 bytes

QByteArray passwordHashDerive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, passwordHashKeyBytes);
}

QString passwordHashFormat(int iterations, const QByteArray &salt, const QByteArray &key)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}
} // namespace

QString PasswordHash::make(const QString &password)
{
    quint32 words[passwordHashSaltWords];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), sizeof(words));
    return passwordHashFormat(passwordHashIterations, salt,
                              passwordHashDerive(password, salt, passwordHashIterations));
}

bool PasswordHash::matches(const QString &stored, const QString &password)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // fromHex() skips characters that are not hex digits, so damaged text shows up here as a wrong
    // length. The loop below relies on expected having exactly passwordHashKeyBytes bytes.
    if (salt.isEmpty() || expected.size() != passwordHashKeyBytes)
        return false;
    const QByteArray actual = passwordHashDerive(password, salt, iterations);
    // Compare without an early exit.
    unsigned char difference = 0;
    for (int index = 0; index < passwordHashKeyBytes; ++index)
        difference |= static_cast<unsigned char>(actual.at(index) ^ expected.at(index));
    return difference == 0;
}
