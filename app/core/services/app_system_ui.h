#pragma once

#include <QCoro/QCoroTask>

// The system bars around the window. A desktop window has no status or navigation bars to make
// transparent, so start-up's system-bar step completes at once and changes nothing.
class AppSystemUi
{
public:
    static QCoro::Task<void> configure();
};
