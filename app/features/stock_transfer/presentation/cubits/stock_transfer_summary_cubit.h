#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The counts of a transfer list: loading, loaded, or failed with a text.
struct TransferSummaryState
{
    ActionStatus::Value status = ActionStatus::Initial;
    std::optional<TransferSummary> summary; // the last loaded counts, kept while reloading
    QString errorMessage;                   // failure only

    bool operator==(const TransferSummaryState &) const = default;
};

// The counts by status of the active shop's transfers (both directions, or incoming only).
// Only the newest request's answer is shown.
class StockTransferSummaryCubit : public StateHolderBase(Cubit<TransferSummaryState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transfer list screens make their summary")
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(int total READ total NOTIFY stateChanged)
    Q_PROPERTY(int pending READ pending NOTIFY stateChanged)
    Q_PROPERTY(int approved READ approved NOTIFY stateChanged)
    Q_PROPERTY(int dispatched READ dispatched NOTIFY stateChanged)
    Q_PROPERTY(int completed READ completed NOTIFY stateChanged)
    Q_PROPERTY(int cancelled READ cancelled NOTIFY stateChanged)

public:
    StockTransferSummaryCubit(std::shared_ptr<StockTransfersRepository> repository,
                              TransferDirection direction, QObject *parent = nullptr);

    QCoro::Task<void> fetchSummary();
    Q_INVOKABLE void reload();

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    bool loaded() const { return state().summary.has_value(); }
    // The loaded counts; 0 while none are loaded.
    TransferSummary counts() const { return state().summary.value_or(TransferSummary()); }
    int total() const { return int(counts().total); }
    int pending() const { return int(counts().pending); }
    int approved() const { return int(counts().approved); }
    int dispatched() const { return int(counts().dispatched); }
    int completed() const { return int(counts().completed); }
    int cancelled() const { return int(counts().cancelled); }

private:
    std::shared_ptr<StockTransfersRepository> m_repository;
    TransferDirection m_direction;
    RequestGeneration m_generation;
};
