/*
 * Derives a supplier's initials from its name: "asha" gives "AS", "Asha Devi Traders" gives "AD",
 * since words after the second are ignored.
 */
#include "features/purchases/domain/entities/supplier.h"

#include <QRegularExpression>

QString Supplier::initials() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return words.first().left(2).toUpper();
    return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
}
