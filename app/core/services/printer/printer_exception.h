#pragma once

#include <QString>
#include <exception>
#include <optional>

// What a print operation failed at; each code has one text key that screens show.
enum class PrinterFailureCode {
    bluetoothDisabled,
    permissionDenied,
    notConnected,
    connectionFailed,
    writeFailed,
    scanFailed,
    noDevicesFound,
    invalidBarcode,
};

// "receipt_err_bt_disabled", "receipt_err_no_printer", ... for the code.
QString printerFailureKey(PrinterFailureCode code);
// "PrinterFailureCode.<value name>".
QString printerFailureCodeText(PrinterFailureCode code);

// A printing failure. Screens never show its text, only the text key of its code.
class PrinterException : public std::exception
{
public:
    // cause: the text of the wrapped error, when one was wrapped.
    explicit PrinterException(PrinterFailureCode code, std::optional<QString> cause = std::nullopt);

    PrinterFailureCode code() const { return m_code; }
    const std::optional<QString> &cause() const { return m_cause; }
    QString localizationKey() const { return printerFailureKey(m_code); }
    // "PrinterException(PrinterFailureCode.<value>)" or "...: <cause>)".
    QString toString() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    PrinterFailureCode m_code;
    std::optional<QString> m_cause;
    QByteArray m_utf8;
};

class PrinterBluetoothDisabledException : public PrinterException
{
public:
    PrinterBluetoothDisabledException()
        : PrinterException(PrinterFailureCode::bluetoothDisabled)
    {
    }
};

class PrinterPermissionDeniedException : public PrinterException
{
public:
    PrinterPermissionDeniedException()
        : PrinterException(PrinterFailureCode::permissionDenied)
    {
    }
};

class PrinterNotConnectedException : public PrinterException
{
public:
    PrinterNotConnectedException()
        : PrinterException(PrinterFailureCode::notConnected)
    {
    }
};

class PrinterConnectionFailedException : public PrinterException
{
public:
    explicit PrinterConnectionFailedException(std::optional<QString> cause = std::nullopt)
        : PrinterException(PrinterFailureCode::connectionFailed, std::move(cause))
    {
    }
};

class PrinterWriteFailedException : public PrinterException
{
public:
    explicit PrinterWriteFailedException(std::optional<QString> cause = std::nullopt)
        : PrinterException(PrinterFailureCode::writeFailed, std::move(cause))
    {
    }
};

class PrinterScanFailedException : public PrinterException
{
public:
    explicit PrinterScanFailedException(std::optional<QString> cause = std::nullopt)
        : PrinterException(PrinterFailureCode::scanFailed, std::move(cause))
    {
    }
};

// The text key of a printer error's code; "receipt_err_print_failed" for any other error and
// for none.
QString printerLocalizationKeyFrom(std::exception_ptr error);
