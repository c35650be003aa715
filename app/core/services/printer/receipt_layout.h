#pragma once

#include <QString>

enum class ReceiptPaperWidth { mm58, mm80, a5, a4 };
enum class ReceiptFontSize { small, medium, large };

// What a shop's receipt prints besides the sale: paper, type size, the shop's own lines and which
// optional rows appear.
struct ReceiptLayout
{
    QString headerMessage;
    QString footerMessage;
    ReceiptPaperWidth paperWidth = ReceiptPaperWidth::mm58; // 80 mm: 48 columns, else 32
    ReceiptFontSize fontSize = ReceiptFontSize::small;
    bool showStoreLogo = false;
    bool showGstNumber = false;
    bool showCashierName = false;
    bool showCustomerDetails = false;
    bool showBarcode = false;
    bool showTax = false;
    QString storeName; // empty: the product's name
    QString gstin;     // empty: no GST row

    bool operator==(const ReceiptLayout &) const = default;
};
