#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One choice of a drop-down, as a row of the shared list model: the value a form keeps (an id
// in its text form) and the label shown. Its key is the value.
struct ChoiceOption
{
    QString value;
    QString label;

    QString key() const { return value; }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("value"), QByteArrayLiteral("label")};
    }
    QVariant roleValue(int role) const { return role == 0 ? value : label; }

    bool operator==(const ChoiceOption &) const = default;
};
