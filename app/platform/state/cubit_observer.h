#pragma once

#include <QString>
#include <exception>

class CubitBase;

// Process-wide observer of every state holder: creation, each delivered change, errors and close.
class CubitObserver
{
public:
    virtual ~CubitObserver() = default;

    virtual void onCreate(CubitBase &) {}
    virtual void onChange(CubitBase &) {}
    virtual void onError(CubitBase &, std::exception_ptr error, const QString &stackTrace)
    {
        Q_UNUSED(error)
        Q_UNUSED(stackTrace)
    }
    virtual void onClose(CubitBase &) {}
};
