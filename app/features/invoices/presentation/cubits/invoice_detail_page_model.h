#pragma once

#include "features/invoices/presentation/widgets/invoice_item_row.h"
#include "features/invoices/presentation/widgets/invoice_payment_row.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class InvoiceDetailsCubit;
class InvoicesRepository;
class PrinterService;
class ReceiptPrintFlow;
class ReceiptSettingsRepository;
struct InvoiceDetailsState;

// The invoice detail screen behind its view: loads the invoice named by `invoiceId`, gives its
// parts as shown, prints it as a receipt and takes it back.
// - Printing asks for a printer when none is connected (printerPickerRequested(), answered by
//   printerPickerFinished()), prints with the shop's receipt settings and says whether the
//   printer took the job: a failed print is never told as printed. One print at a time.
// - A return runs once at a time; its dialog (returnConfirmed) says only what the service
//   stated it did. A failure is told with the service's own text.
class InvoiceDetailPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString invoiceId READ invoiceId WRITE setInvoiceId NOTIFY invoiceIdChanged)
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY changed)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY changed)
    Q_PROPERTY(bool hasInvoice READ hasInvoice NOTIFY changed)
    // The body's text when there is no invoice to show.
    Q_PROPERTY(QString missingText READ missingText NOTIFY changed)
    Q_PROPERTY(ActionStatus::Value returnStatus READ returnStatus NOTIFY changed)
    Q_PROPERTY(QString returnErrorMessage READ returnErrorMessage NOTIFY changed)
    Q_PROPERTY(bool canReturn READ canReturn NOTIFY changed)
    Q_PROPERTY(ActionStatus::Value printStatus READ printStatus NOTIFY printingChanged)
    Q_PROPERTY(QString printErrorMessage READ printErrorMessage NOTIFY printingChanged)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString dateTime READ dateTime NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QColor avatarColor READ avatarColor NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(KeyedListModel *items READ items CONSTANT) // InvoiceItemRow
    Q_PROPERTY(QString method READ method NOTIFY changed) // "cash", "upi", ...
    Q_PROPERTY(QString methodLabel READ methodLabel NOTIFY changed)
    Q_PROPERTY(KeyedListModel *payments READ payments CONSTANT) // InvoicePaymentRow
    // "Return invoice INV-1-000012? ..." for the return dialog.
    Q_PROPERTY(QString returnPrompt READ returnPrompt NOTIFY changed)

public:
    struct Sources
    {
        std::shared_ptr<InvoicesRepository> repository;
        std::shared_ptr<PrinterService> printer;
        std::shared_ptr<ReceiptSettingsRepository> receiptSettings;
    };

    // Takes its sources from the registry.
    explicit InvoiceDetailPageModel(QObject *parent = nullptr);
    InvoiceDetailPageModel(Sources sources, QObject *parent = nullptr);
    ~InvoiceDetailPageModel() override;

    QString invoiceId() const { return m_invoiceId; }
    void setInvoiceId(const QString &id);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void print();
    Q_INVOKABLE void printerPickerFinished(bool connected);
    // The return dialog's confirm: the reason trimmed, none when blank. Ignored while a return
    // runs.
    Q_INVOKABLE void returnInvoice(const QString &reason);

    ActionStatus::Value loadStatus() const;
    QString loadErrorMessage() const;
    bool hasInvoice() const;
    QString missingText() const;
    ActionStatus::Value returnStatus() const;
    QString returnErrorMessage() const;
    bool canReturn() const;
    ActionStatus::Value printStatus() const;
    QString printErrorMessage() const;
    QString number() const;
    QString dateTime() const;
    QString status() const;
    QString statusLabel() const;
    QString customerName() const;
    QString initials() const;
    QColor avatarColor() const;
    QString phone() const;
    QString email() const;
    QString address() const;
    QString notes() const;
    int itemCount() const;
    ListModel<InvoiceItemRow> *items() const { return m_items; }
    QString method() const;
    QString methodLabel() const;
    ListModel<InvoicePaymentRow> *payments() const { return m_payments; }
    QString returnPrompt() const;

    InvoiceDetailsCubit *cubit() const { return m_cubit; }

signals:
    void invoiceIdChanged();
    void changed();
    void printingChanged();
    void printerPickerRequested();
    // {"title", "invoiceNumber", "rows": [{label, value}]}: what the service confirmed.
    void returnConfirmed(const QVariantMap &summary);

private:
    const Invoice &shown() const;
    void onState(const InvoiceDetailsState &state);
    QVariantMap returnSummary(const InvoiceDetailsState &state) const;

    Sources m_sources;
    InvoiceDetailsCubit *m_cubit = nullptr;
    ListModel<InvoiceItemRow> *m_items = nullptr;
    ListModel<InvoicePaymentRow> *m_payments = nullptr;
    ReceiptPrintFlow *m_printing = nullptr;
    QString m_invoiceId;
    bool m_returnTold = false;
};
