/*
 * Takes initials from a name by splitting it at runs of white space.
 */
#include "core/utils/person_initials.h"

#include <QRegularExpression>
#include <QStringList>

QString personInitials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    // Middle words are skipped: "ab cd ef" gives "AE".
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}
