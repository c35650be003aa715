#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Signs the machine out from a view that has no shell of its own (the first page of a role
// whose screens are not built yet).
class SignOutAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SignOutAction(QObject *parent = nullptr);

    Q_INVOKABLE void signOut();
};
