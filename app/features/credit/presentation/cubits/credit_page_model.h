#pragma once

#include "features/credit/presentation/cubits/credit_listing_cubit.h"
#include "platform/state/search_text_cubit.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CreditRepository;

// The credit accounts screen behind its view: makes its search and listing (closed with the
// screen) and gives the shop's credit figures as shown.
class CreditPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(CreditListingCubit *listing READ listing CONSTANT)
    // "--" while the figures are not loaded.
    Q_PROPERTY(QString totalOutstanding READ totalOutstandingText NOTIFY figuresChanged)
    Q_PROPERTY(QString customersWithDue READ customersWithDueText NOTIFY figuresChanged)
    // "3 customers · ₹22.7k outstanding": from the figures, else from the loaded accounts.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY figuresChanged)

public:
    // Takes its repository from the registry.
    explicit CreditPageModel(QObject *parent = nullptr);
    CreditPageModel(std::shared_ptr<CreditRepository> repository, QObject *parent = nullptr);
    ~CreditPageModel() override;

    Q_INVOKABLE void start();

    SearchTextCubit *search() const { return m_search; }
    CreditListingCubit *listing() const { return m_listing; }
    QString totalOutstandingText() const;
    QString customersWithDueText() const;
    QString subtitle() const;

    // The header's total: from 1,000 on in thousands with one decimal and the thousands suffix
    // ("₹22.7k"), else in rupees.
    static QString shortTotal(double total);

signals:
    void figuresChanged();

private:
    SearchTextCubit *m_search = nullptr;
    CreditListingCubit *m_listing = nullptr;
};
