#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The local copy of the app PIN: "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>", with
// a fresh random salt for every copy. The key derivation runs on a worker thread.
namespace AppPinHash {

QCoro::Task<QString> make(QString pin);
// Whether the PIN gives the salted copy; a malformed copy matches nothing.
QCoro::Task<bool> matches(QString stored, QString pin);
// Whether the copy is in the salted form (as opposed to the earlier encoding).
bool isSalted(const QString &stored);
// The earlier encoding of a PIN copy: base64 of the UTF-8 of "<user id>::<PIN>".
QString legacyEncoding(const QString &userId, const QString &pin);

} // namespace AppPinHash
