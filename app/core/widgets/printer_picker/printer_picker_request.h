#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

// One open ask of a PrinterPickerRequest: the answer, once given. The ask owns it, so the
// answer reaches the ask even when the request is destroyed meanwhile.
class PrinterPickerAnswer : public QObject
{
    Q_OBJECT

public:
    std::optional<bool> connected;

signals:
    void given();
};

// The handshake of a screen model that needs a printer connected: ask() has the view open the
// printer picker (requested()) and ends with whether a printer connected, once the view passes
// the picker's answer to finish(). An ask ends as not connected when cancel() comes first, its
// `limit` passes, or the request is destroyed; a finish() with no ask open is ignored.
class PrinterPickerRequest : public QObject
{
    Q_OBJECT

public:
    explicit PrinterPickerRequest(QObject *parent = nullptr);
    ~PrinterPickerRequest() override;

    QCoro::Task<bool> ask(std::optional<std::chrono::milliseconds> limit = std::nullopt);
    void finish(bool connected);
    void cancel() { finish(false); }
    bool isOpen() const { return m_open != nullptr; }

signals:
    // The view opens the printer picker.
    void requested();

private:
    std::shared_ptr<PrinterPickerAnswer> m_open;
};
