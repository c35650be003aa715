#pragma once

#include "platform/state/cubit_observer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <exception>

// The text an action's failure shows: an exception's message, a thrown QString, else `fallback`.
QString actionErrorText(const std::exception_ptr &error,
                        const QString &fallback = QStringLiteral("Unknown error"));

// The untyped half of every state holder: lifetime, the global observer and change notification.
// Changes reach listeners after emitState() returns (queued), one notification per emitted state.
class CubitBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isClosed READ isClosed NOTIFY closedChanged)

public:
    ~CubitBase() override;

    bool isClosed() const { return m_closed; }

    // Closes the holder: later emits are ignored and running coroutines stop at their next guard.
    Q_INVOKABLE void close();

    // Reports an error to the global observer without changing the state.
    void addError(std::exception_ptr error, const QString &stackTrace = {});
    // Reports an action's error unless it is an ExpectedFailure; the action shows it either way.
    void addUnexpectedError(const std::exception_ptr &error);

    // The observer every state holder reports to; null before start-up installs it.
    static void setObserver(CubitObserver *observer);
    static CubitObserver *observer();

    // Held across co_await: false once the holder was closed or destroyed.
    class Guard
    {
    public:
        explicit Guard(CubitBase *holder)
            : m_holder(holder)
        {
        }
        explicit operator bool() const { return m_holder && !m_holder->isClosed(); }
        // The holder while it exists, closed or not.
        CubitBase *holder() const { return m_holder; }

    private:
        QPointer<CubitBase> m_holder;
    };
    Guard guard() { return Guard(this); }

signals:
    void stateChanged();
    // After every stateChanged, and when the language shown changes (ShownTexts): the signal
    // of the properties whose texts come from the text table, so they follow the language.
    // Listeners of the state follow stateChanged, which a language change does not emit.
    void shownTextsChanged();
    void closedChanged();

protected:
    explicit CubitBase(QObject *parent = nullptr);

    // Called once the subclass is fully built, so the observer sees a complete holder.
    void announceCreated();
    void scheduleDelivery();
    // Runs one of the holder's own coroutines without waiting for it. What it throws is reported
    // like an action's error (non-fatal, naming the holder), never as an uncaught error.
    void detachReported(QCoro::Task<void> &&task);
    virtual void deliverNext() = 0;

private:
    bool m_closed = false;
};
