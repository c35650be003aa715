/*
 * Gives state holders their closed flag, error reporting and queued change delivery. Events go to
 * one process-wide observer pointer, which may be null and is checked before each call. What a
 * detached coroutine throws passes from runReported() to addUnexpectedError(), which filters out
 * expected failures before addError() tells the observer.
 */
#include "platform/state/cubit_base.h"

#include "platform/state/expected_failure.h"
#include "platform/state/shown_texts.h"

#include <QMetaObject>

namespace {
CubitObserver *g_cubitObserver = nullptr;

bool isExpectedFailure(const std::exception_ptr &error)
{
    // Rethrowing reveals the type behind the pointer; it must not be null, which
    // addUnexpectedError() checks first.
    try {
        std::rethrow_exception(error);
    } catch (const ExpectedFailure &) {
        return true;
    } catch (...) {
    }
    return false;
}

QCoro::Task<void> runReported(CubitBase::Guard alive, QCoro::Task<void> task)
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // A closed holder still reports; only a destroyed one gives null here.
    if (CubitBase *holder = alive.holder())
        holder->addUnexpectedError(error);
}
} // namespace

QString actionErrorText(const std::exception_ptr &error, const QString &fallback)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (const QString &thrown) {
        return thrown;
    } catch (...) {
    }
    return fallback;
}

CubitBase::CubitBase(QObject *parent)
    : QObject(parent)
{
    connect(&ShownTexts::instance(), &ShownTexts::languageChanged, this, [this] {
        if (!m_closed)
            emit shownTextsChanged();
    });
}

CubitBase::~CubitBase() = default;

void CubitBase::announceCreated()
{
    if (g_cubitObserver)
        g_cubitObserver->onCreate(*this);
}

void CubitBase::close()
{
    if (m_closed)
        return;
    // Set before the observer and the signal run, so a close() made from either returns at once.
    m_closed = true;
    if (g_cubitObserver)
        g_cubitObserver->onClose(*this);
    emit closedChanged();
}

void CubitBase::addError(std::exception_ptr error, const QString &stackTrace)
{
    if (g_cubitObserver)
        g_cubitObserver->onError(*this, std::move(error), stackTrace);
}

void CubitBase::addUnexpectedError(const std::exception_ptr &error)
{
    if (error && !isExpectedFailure(error))
        addError(error);
}

void CubitBase::detachReported(QCoro::Task<void> &&task)
{
    runReported(guard(), std::move(task));
}

void CubitBase::setObserver(CubitObserver *observer)
{
    g_cubitObserver = observer;
}

CubitObserver *CubitBase::observer()
{
    return g_cubitObserver;
}

void CubitBase::scheduleDelivery()
{
    // Deliveries still queued when the holder is destroyed are dropped with it.
    QMetaObject::invokeMethod(
        this, [this] { deliverNext(); }, Qt::QueuedConnection);
}
