#include "core/widgets/printer_picker/printer_picker_request.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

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
    const QPointer<PrinterPickerRequest> alive(this);
    const auto answer = std::make_shared<PrinterPickerAnswer>();
    m_open = answer;
    emit requested();
    if (!answer->connected) {
        const auto given = co_await qCoro(answer.get(), &PrinterPickerAnswer::given,
                                          limit.value_or(std::chrono::milliseconds(-1)));
        if (!given && alive && m_open == answer)
            m_open.reset();
    }
    co_return answer->connected.value_or(false);
}

void PrinterPickerRequest::finish(bool connected)
{
    if (!m_open)
        return;
    const std::shared_ptr<PrinterPickerAnswer> answer = std::move(m_open);
    m_open.reset();
    answer->connected = connected;
    emit answer->given();
}
