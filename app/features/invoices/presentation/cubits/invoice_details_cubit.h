#pragma once

#include "features/invoices/domain/entities/invoice.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class InvoicesRepository;

// One invoice on the detail screen and its two actions: the load and the return.
struct InvoiceDetailsState
{
    std::optional<Invoice> invoice;
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString loadErrorMessage;
    ActionStatus::Value returnStatus = ActionStatus::Initial;
    QString returnErrorMessage;
    // The return the service confirmed, with the invoice as it was when it was taken back;
    // cleared once the screen has shown it.
    std::optional<InvoiceReturn> confirmedReturn;
    std::optional<Invoice> returnedInvoice;

    bool operator==(const InvoiceDetailsState &) const = default;
};

// Loads one invoice of the active shop and takes it back. An invoice already shown stays shown
// when a reload fails; a return asked for while one runs is ignored.
class InvoiceDetailsCubit : public StateHolderBase(Cubit<InvoiceDetailsState>)
{
    Q_OBJECT

public:
    explicit InvoiceDetailsCubit(std::shared_ptr<InvoicesRepository> repository,
                                 QObject *parent = nullptr);

    QCoro::Task<void> loadInvoiceDetails(QString id);
    // Sends the return of the shown invoice's order, then loads the invoice again so that its
    // status shows as the service now has it (also after a refusal or a lost answer).
    QCoro::Task<void> returnInvoice(std::optional<QString> reason);
    // The screen has shown the confirmed return.
    void resetReturnState();

private:
    std::shared_ptr<InvoicesRepository> m_repository;
};
