#pragma once

#include <QCoro/QCoroTask>

// Start-up step for the outside crash service, which this build does not use: it only says so.
class FirebaseInitializer
{
public:
    static QCoro::Task<void> initialize();
};
