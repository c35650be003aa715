/*
 * Lets a coroutine wait for the picker's answer in an object shared between ask() and the request.
 */
#include "core/widgets/printer_picker/printer_picker_request.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

PrinterPickerRequest::PrinterPickerRequest(QObject *parent)
    : QObject(parent)
{
}

PrinterPickerRequest::~PrinterPickerRequest()
{
    cancel();
}

QCoro::Task<bool> PrinterPickerRequest::ask(std::optional<std::chrono::milliseconds> limit)
{
    const auto answer = std::make_shared<PrinterPickerAnswer>();
    m_open = answer;
    // The limit ends the ask through the request, so nothing here waits on the request itself.
    if (limit)
        QTimer::singleShot(*limit, this, [this, open = std::weak_ptr(answer)] {
            // A timer left over from an earlier ask no longer matches m_open, so it cannot end a
            // newer one.
            if (m_open && m_open == open.lock())
                finish(false);
        });
    emit requested();
    // A slot of requested() may already have answered, and waiting then would miss the signal.
    if (!answer->connected)
        co_await qCoro(answer.get(), &PrinterPickerAnswer::given);
    co_return answer->connected.value_or(false);
}

void PrinterPickerRequest::finish(bool connected)
{
    if (!m_open)
        return;
    // Emptied before given() goes out, so the resumed caller can ask again.
    const std::shared_ptr<PrinterPickerAnswer> answer = std::move(m_open);
    m_open.reset();
    answer->connected = connected;
    emit answer->given();
}
