#pragma once

#include "features/invoices/presentation/cubits/invoice_filters_cubit.h"
#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"
#include "platform/state/search_text_cubit.h"
#include "platform/state/starts_when_made.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class InvoicesRepository;

// The invoices screen behind its view: makes its filters, search and listing (closed with the
// screen) and gives the shop's figures as shown.
class InvoicesPageModel : public QObject, public StartsWhenMade
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(InvoiceFiltersCubit *filters READ filters CONSTANT)
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(InvoiceListingCubit *listing READ listing CONSTANT)
    // The figures: "--" while none are loaded.
    Q_PROPERTY(QString totalInvoices READ totalInvoicesText NOTIFY summaryChanged)
    Q_PROPERTY(QString paidCount READ paidCountText NOTIFY summaryChanged)
    Q_PROPERTY(QString revenue READ revenueText NOTIFY summaryChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    // The header's line: "120 orders • 14 pending", 0 while no figures are loaded.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY summaryChanged)

public:
    // Takes its repository from the registry.
    explicit InvoicesPageModel(QObject *parent = nullptr);
    InvoicesPageModel(std::shared_ptr<InvoicesRepository> repository, QObject *parent = nullptr);
    ~InvoicesPageModel() override;

    Q_INVOKABLE void start();

    InvoiceFiltersCubit *filters() const { return m_filters; }
    SearchTextCubit *search() const { return m_search; }
    InvoiceListingCubit *listing() const { return m_listing; }
    QString totalInvoicesText() const;
    QString paidCountText() const;
    QString revenueText() const;
    bool hasSummary() const;
    QString headerLine() const;

    // "₹2.5L" from 1,00,000, "₹1.5K" from 1,000, else whole rupees.
    static QString shortRupees(double amount);

signals:
    void summaryChanged();

protected:
    void startWhenMade() override { start(); }

private:
    InvoiceFiltersCubit *m_filters = nullptr;
    SearchTextCubit *m_search = nullptr;
    InvoiceListingCubit *m_listing = nullptr;
};
