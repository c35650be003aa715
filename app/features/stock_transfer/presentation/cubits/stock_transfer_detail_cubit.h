#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "features/stock_transfer/presentation/widgets/transfer_item_row.h"
#include "features/stock_transfer/presentation/widgets/transfer_timeline_row.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// One transfer as a detail screen shows it, and the step running on it.
struct StockTransferDetailState
{
    ActionStatus::Value status = ActionStatus::Initial; // of the load
    std::optional<StockTransfer> transfer;
    QString errorMessage;                                   // a failed load's text
    std::optional<TransferStep> running;                    // the step sent and not answered yet
    std::optional<TransferStep> lastStep;                   // the step sent last
    ActionStatus::Value stepStatus = ActionStatus::Initial; // of the last step
    QString stepErrorMessage;

    bool operator==(const StockTransferDetailState &) const = default;
};

// The detail of one transfer of the active shop and the steps it offers there. On the sending
// side's screen: approve or cancel a pending transfer and dispatch or cancel an approved one at
// the source, receive a dispatched one at the destination. On the stock received screen
// (`received`): only a transfer coming to the active shop is shown, and a dispatched one can be
// received or cancelled. One step runs at a time (a second tap is ignored); the view tells its
// outcome as a toast; a refusal keeps the transfer shown, a success reloads it.
class StockTransferDetailCubit : public StateHolderBase(Cubit<StockTransferDetailState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transfer detail screens make their detail")
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged) // of the load
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString number READ number NOTIFY stateChanged)
    Q_PROPERTY(QString statusName READ statusName NOTIFY stateChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY stateChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY stateChanged)
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(QString fromShopName READ fromShopName NOTIFY stateChanged)
    Q_PROPERTY(QString toShopName READ toShopName NOTIFY stateChanged)
    Q_PROPERTY(QString itemsTitle READ itemsTitle NOTIFY shownTextsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY shownTextsChanged)
    // In the order requested, approved, dispatched, received.
    Q_PROPERTY(KeyedListModel *timeline READ timeline CONSTANT) // TransferTimelineRow
    Q_PROPERTY(KeyedListModel *items READ items CONSTANT)       // TransferItemRow
    // The steps offered: names of "approve", "dispatch", "receive", "cancel".
    Q_PROPERTY(QStringList steps READ steps NOTIFY stateChanged)
    // The running step's name; "" when none runs.
    Q_PROPERTY(QString runningStep READ runningStep NOTIFY stateChanged)
    // The last step's name, outcome, failure text and the text of its success.
    Q_PROPERTY(QString lastStep READ lastStep NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value stepStatus READ stepStatus NOTIFY stateChanged)
    Q_PROPERTY(QString stepErrorMessage READ stepErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString stepSuccessText READ stepSuccessText NOTIFY stateChanged)

public:
    StockTransferDetailCubit(std::shared_ptr<StockTransfersRepository> repository, bool received,
                             QObject *parent = nullptr);

    QCoro::Task<void> fetchDetail(QString id);
    Q_INVOKABLE void load(const QString &id);
    // Takes the step ("approve", "dispatch", "receive", "cancel") when it is offered and no step
    // runs.
    Q_INVOKABLE void takeStep(const QString &stepName);
    QCoro::Task<void> takeStepAsync(TransferStep step);

    ActionStatus::Value status() const { return state().status; }
    bool loaded() const { return state().transfer.has_value(); }
    QString errorMessage() const { return state().errorMessage; }
    QString number() const;
    QString statusName() const;
    QString dateText() const;
    QString createdText() const;
    QString updatedText() const;
    QString note() const;
    QString fromShopName() const;
    QString toShopName() const;
    QString itemsTitle() const;
    QString totalText() const;
    ListModel<TransferTimelineRow> *timeline() const { return m_timeline; }
    ListModel<TransferItemRow> *items() const { return m_items; }
    QList<TransferStep> offeredSteps() const;
    QStringList steps() const;
    QString runningStep() const;
    QString lastStep() const;
    ActionStatus::Value stepStatus() const { return state().stepStatus; }
    QString stepErrorMessage() const { return state().stepErrorMessage; }
    QString stepSuccessText() const;

    static QString stepName(TransferStep step);

private:
    std::shared_ptr<StockTransfersRepository> m_repository;
    bool m_received;
    QString m_id;
    RequestGeneration m_generation;
    ListModel<TransferItemRow> *m_items = nullptr;
    ListModel<TransferTimelineRow> *m_timeline = nullptr;
};
