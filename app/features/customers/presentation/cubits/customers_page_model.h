#pragma once

#include "features/customers/presentation/cubits/customer_filters_cubit.h"
#include "features/customers/presentation/cubits/customer_listing_cubit.h"
#include "platform/state/search_text_cubit.h"
#include "platform/state/starts_when_made.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CustomersRepository;

// The customers screen behind its view: makes its filters, search and listing (closed with the
// screen) and gives the shop's figures as shown.
class CustomersPageModel : public QObject, public StartsWhenMade
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(CustomerFiltersCubit *filters READ filters CONSTANT)
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(CustomerListingCubit *listing READ listing CONSTANT)
    // The figures: "--" while none are loaded.
    Q_PROPERTY(QString totalCustomers READ totalCustomersText NOTIFY summaryChanged)
    Q_PROPERTY(QString withBalance READ withBalanceText NOTIFY summaryChanged)
    Q_PROPERTY(QString outstanding READ outstandingText NOTIFY summaryChanged)
    // The header's line: "120 total • 14 with balance", 0 while no figures are loaded.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY summaryChanged)

public:
    // Takes its repository from the registry.
    explicit CustomersPageModel(QObject *parent = nullptr);
    CustomersPageModel(std::shared_ptr<CustomersRepository> repository, QObject *parent = nullptr);
    ~CustomersPageModel() override;

    Q_INVOKABLE void start();
    // The route extra that opens a listed customer at once: {"customer": the Customer}; an empty
    // map for a customer not listed.
    Q_INVOKABLE QVariantMap detailExtra(const QString &customerId) const;

    CustomerFiltersCubit *filters() const { return m_filters; }
    SearchTextCubit *search() const { return m_search; }
    CustomerListingCubit *listing() const { return m_listing; }
    QString totalCustomersText() const;
    QString withBalanceText() const;
    QString outstandingText() const;
    QString headerLine() const;

signals:
    void summaryChanged();

protected:
    void startWhenMade() override { start(); }

private:
    CustomerFiltersCubit *m_filters = nullptr;
    SearchTextCubit *m_search = nullptr;
    CustomerListingCubit *m_listing = nullptr;
};
