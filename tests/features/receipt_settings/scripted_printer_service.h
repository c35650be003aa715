/*
 * Plays a printer without hardware: a test sets the fields or calls setLink, and the overridden
 * calls answer from them. Connecting, disconnecting and a reconnect that finds a device all go
 * through setLink, which emits the signal; writing the fields directly emits nothing. Successful
 * test prints are collected in testPrints, while receipts and labels are accepted and dropped.
 */
#pragma once

#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"

#include <QCoro/QCoroTimer>
#include <utility>

// A printer service whose link the test sets: connected or not, what a reconnect finds, and
// whether a test print fails.
class ScriptedPrinterService : public PrinterService
{
public:
    PrinterConnectionState state = PrinterConnectionState::disconnected;
    std::optional<PrinterDevice> device;
    std::optional<PrinterDevice> reconnectsTo; // what reconnectOnBoot finds
    bool testPrintFails = false;
    bool userDisconnect = false;
    QList<ReceiptLayout> testPrints;

    void setLink(PrinterConnectionState next, std::optional<PrinterDevice> linked)
    {
        // Both fields are set before the signal, so a slot that reads them sees the new link.
        state = next;
        device = linked;
        emit connectionStateChanged(next);
    }

    PrinterConnectionState connectionState() const override { return state; }
    std::optional<PrinterDevice> connectedDevice() const override { return device; }
    QCoro::Task<bool> isConnected() override
    {
        co_return state == PrinterConnectionState::connected &&device.has_value();
    }
    QCoro::Task<bool> isConnectionAlive() override { co_return device.has_value(); }
    QCoro::Task<void> connect(PrinterDevice linked) override
    {
        setLink(PrinterConnectionState::connected, linked);
        co_return;
    }
    QCoro::Task<void> disconnect() override
    {
        userDisconnect = true;
        setLink(PrinterConnectionState::disconnected, std::nullopt);
        co_return;
    }
    // Reads and clears the flag in one step, so a disconnect is reported once.
    bool consumeUserInitiatedDisconnect() override { return std::exchange(userDisconnect, false); }
    QCoro::Task<QList<PrinterDevice>> scanDevices() override { co_return {}; }
    QCoro::Task<void> printReceipt(ReceiptPrintJob) override { co_return; }
    QCoro::Task<void> printLabel(LabelPrintJob) override { co_return; }
    QCoro::Task<void> testPrint(ReceiptLayout layout) override
    {
        // Keeps the print running for a moment, so a test can look at the state in between.
        // testPrintFails is read only after the wait.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (testPrintFails)
            throw PrinterWriteFailedException(QStringLiteral("socket closed"));
        testPrints.append(layout);
    }
    QCoro::Task<void> reconnectOnBoot() override
    {
        if (reconnectsTo)
            setLink(PrinterConnectionState::connected, reconnectsTo);
        co_return;
    }
};
