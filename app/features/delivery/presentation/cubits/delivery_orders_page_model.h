#pragma once

#include "features/delivery/presentation/cubits/delivery_orders_cubit.h"
#include "platform/state/action_status.h"
#include "platform/state/search_text_cubit.h"
#include "platform/state/starts_when_made.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthLocalProvider;
class AuthStatusCubit;
class PosRepository;
class PrinterService;
class ReceiptPrintFlow;
class ReceiptSettingsRepository;

// The delivery orders screen behind its view: makes its search and listing (closed with the
// screen), gives the counts as shown and prints an order's receipt (asking for a printer when
// none is connected: printerPickerRequested(), answered by printerPickerFinished()).
class DeliveryOrdersPageModel : public QObject, public StartsWhenMade
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(DeliveryOrdersCubit *listing READ listing CONSTANT)
    // "--" while the counts are not loaded.
    Q_PROPERTY(QString totalText READ totalText NOTIFY figuresChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY figuresChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY figuresChanged)
    // "12 orders · 3 pending": from the counts, else from the loaded orders.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY figuresChanged)
    // Loading while a print runs (its outcome is told by the print flow).
    Q_PROPERTY(ActionStatus::Value printStatus READ printStatus NOTIFY printingChanged)

public:
    struct Sources
    {
        std::shared_ptr<PosRepository> repository;
        std::shared_ptr<AuthLocalProvider> session;
        std::shared_ptr<PrinterService> printer;
        std::shared_ptr<ReceiptSettingsRepository> receiptSettings;
        // The list follows a switch of the active shop that this state tells.
        std::shared_ptr<AuthStatusCubit> sessionState;
    };

    // Takes its sources from the registry.
    explicit DeliveryOrdersPageModel(QObject *parent = nullptr);
    DeliveryOrdersPageModel(Sources sources, QObject *parent = nullptr);
    ~DeliveryOrdersPageModel() override;

    Q_INVOKABLE void start();
    // Prints the receipt of a listed order; ignored while a print runs.
    Q_INVOKABLE void printOrder(const QString &orderId);
    Q_INVOKABLE void printerPickerFinished(bool connected);

    SearchTextCubit *search() const { return m_search; }
    DeliveryOrdersCubit *listing() const { return m_listing; }
    QString totalText() const;
    QString pendingText() const;
    QString valueText() const;
    QString subtitle() const;
    ActionStatus::Value printStatus() const;

    // ₹2.5L from 1,00,000 on, ₹1.5K from 1,000 on, else whole rupees.
    static QString shortValue(double value);

signals:
    void figuresChanged();
    void printingChanged();
    void printerPickerRequested();

protected:
    void startWhenMade() override { start(); }

private:
    std::shared_ptr<ReceiptSettingsRepository> m_receiptSettings;
    SearchTextCubit *m_search = nullptr;
    DeliveryOrdersCubit *m_listing = nullptr;
    ReceiptPrintFlow *m_printing = nullptr;
};
