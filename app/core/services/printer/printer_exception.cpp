/*
 * Maps failure codes to their names and text keys through one table, and builds the exception text
 * from it. An error of unknown type can be reduced to a text key, with writeFailed as the
 * fallback.
 */
#include "core/services/printer/printer_exception.h"

#include <array>

namespace {
struct FailureCodeNames
{
    QStringView valueName;
    QStringView textKey;
};

// In the order of PrinterFailureCode.
constexpr std::array<FailureCodeNames, 8> failureCodeNames{{
    {u"bluetoothDisabled", u"receipt_err_bt_disabled"},
    {u"permissionDenied", u"receipt_err_bt_permission"},
    {u"notConnected", u"receipt_err_no_printer"},
    {u"connectionFailed", u"receipt_err_connect"},
    {u"writeFailed", u"receipt_err_print_failed"},
    {u"scanFailed", u"receipt_err_scan"},
    {u"noDevicesFound", u"receipt_no_devices"},
    {u"invalidBarcode", u"label_print_invalid_barcode"},
}};

const FailureCodeNames &namesOf(PrinterFailureCode code)
{
    // The enum value is the index, so a new code needs its row at the same position; at() throws
    // for a value beyond the table.
    return failureCodeNames.at(static_cast<size_t>(code));
}
} // namespace

QString printerFailureKey(PrinterFailureCode code)
{
    return namesOf(code).textKey.toString();
}

QString printerFailureCodeText(PrinterFailureCode code)
{
    return QStringLiteral("PrinterFailureCode.") + namesOf(code).valueName.toString();
}

// The UTF-8 text is built from the code and the cause, so m_utf8 must stay declared after both;
// what() points into it.
PrinterException::PrinterException(PrinterFailureCode code, std::optional<QString> cause)
    : m_code(code)
    , m_cause(std::move(cause))
    , m_utf8(toString().toUtf8())
{
}

QString PrinterException::toString() const
{
    QString text = QStringLiteral("PrinterException(") + printerFailureCodeText(m_code);
    if (m_cause)
        text += QStringLiteral(": ") + *m_cause;
    return text + u')';
}

QString printerLocalizationKeyFrom(std::exception_ptr error)
{
    // A null pointer must not be rethrown, so it goes straight to the fallback.
    if (error) {
        try {
            // Rethrowing recovers the error's type; catching by reference to the base also covers
            // the derived printer exceptions.
            std::rethrow_exception(error);
        } catch (const PrinterException &printerError) {
            return printerError.localizationKey();
        } catch (...) {
        }
    }
    return printerFailureKey(PrinterFailureCode::writeFailed);
}
