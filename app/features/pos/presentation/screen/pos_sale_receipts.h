#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/pos/presentation/screen/pending_sale.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PosCartCubit;
class PosSaleFlowCubit;
class PrinterService;
class SaleToastFeed;

// A booked sale's receipt: printed after the sale when the shop's settings ask for it, also
// when the screen has gone by then; one that did not print stays stored and is offered where
// the cart shows, until it prints or the seller lets it go.
class PosSaleReceipts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its receipts")
    // The invoice number and total of the oldest booked sale of this cart whose receipt did not
    // print, which the view offers to print; both empty when there is none (the total is never
    // empty otherwise).
    Q_PROPERTY(QString unprintedReceiptNumber READ unprintedReceiptNumber NOTIFY changed)
    Q_PROPERTY(QString unprintedReceiptTotalText READ unprintedReceiptTotalText NOTIFY changed)

public:
    // `failures` tells a receipt's settings that could not be read.
    PosSaleReceipts(std::shared_ptr<PosCartCubit> cart, std::shared_ptr<PrinterService> printer,
                    std::shared_ptr<PosSaleFlowCubit> flow, SaleToastFeed *failures,
                    QObject *parent = nullptr);

    // The offered receipt: printed with the shop's settings read afresh, after the printer
    // picker when no printer is connected; or no longer offered.
    Q_INVOKABLE void printUnprintedReceipt();
    Q_INVOKABLE void dismissUnprintedReceipt();
    QCoro::Task<void> printUnprintedReceiptAsync();

    // The receipt of a booked sale, also when the screen has gone by then. One that did not
    // print stays stored and is offered where the cart shows; one printed, declined or not
    // wanted by the settings is no longer kept.
    static QCoro::Task<void> printAfterSale(std::shared_ptr<PrinterService> printer,
                                            std::shared_ptr<PosCartCubit> cart, PendingSale sale,
                                            std::optional<PendingSettingsRead> settingsRead,
                                            std::shared_ptr<PosSaleFlowCubit> flow);

    QString unprintedReceiptNumber() const;
    QString unprintedReceiptTotalText() const;

signals:
    void changed();

private:
    enum class ReceiptOutcome {
        printed,
        declined,  // the seller closed the printer picker without a printer
        notPrinted // the seller was told why
    };

    // Prints the job, offering the printer picker while the screen is open (the flow holder);
    // when it does not print the seller is told why.
    static QCoro::Task<ReceiptOutcome> printReceipt(std::shared_ptr<PrinterService> printer,
                                                    ReceiptPrintJob job,
                                                    std::shared_ptr<PosSaleFlowCubit> flow);

    std::shared_ptr<PosCartCubit> m_cart;
    std::shared_ptr<PrinterService> m_printer;
    std::shared_ptr<PosSaleFlowCubit> m_flow;
    SaleToastFeed *m_failures;
    bool m_reprinting = false; // an offered receipt is being printed
};
