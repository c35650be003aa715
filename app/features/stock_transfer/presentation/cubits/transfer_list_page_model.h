#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_listing_cubit.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_summary_cubit.h"
#include "platform/state/starts_when_made.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A transfer list screen behind its view: makes its listing and counts (closed with the screen)
// and gives the header's line. Made from the registry, it loads again from the first page when
// the session moves to another shop.
class TransferListPageModel : public QObject, public StartsWhenMade
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("A transfer screen makes its own")
    Q_PROPERTY(StockTransferListingCubit *listing READ listing CONSTANT)
    Q_PROPERTY(StockTransferSummaryCubit *summary READ summary CONSTANT)
    // "12 total • 3 pending"; 0 and 0 while no counts are loaded.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY headerLineChanged)

public:
    ~TransferListPageModel() override;

    // The first page without a filter, and the counts, of the active shop.
    Q_INVOKABLE void start();
    // The first page with the current filter, and the counts (a pull, a return from a screen
    // that changed a transfer).
    Q_INVOKABLE void refreshAll();

    StockTransferListingCubit *listing() const { return m_listing; }
    StockTransferSummaryCubit *summary() const { return m_summary; }
    QString headerLine() const;

signals:
    void headerLineChanged();

protected:
    TransferListPageModel(std::shared_ptr<StockTransfersRepository> repository,
                          TransferDirection direction, QObject *parent);
    // Starts again whenever the session's active shop is no longer the one listed.
    void followActiveShop();
    void startWhenMade() override { start(); }

private:
    std::shared_ptr<StockTransfersRepository> m_repository;
    TransferDirection m_direction;
    QString m_listedShop;
    StockTransferListingCubit *m_listing = nullptr;
    StockTransferSummaryCubit *m_summary = nullptr;
};

// The stock transfers screen: the transfers the active shop sends or receives.
class StockTransferPageModel : public TransferListPageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Takes the repository from the registry.
    explicit StockTransferPageModel(QObject *parent = nullptr);
    StockTransferPageModel(std::shared_ptr<StockTransfersRepository> repository,
                           QObject *parent = nullptr);
};

// The stock received screen: the transfers coming in to the active shop; its header counts
// them without the approved ones.
class StockReceivedPageModel : public TransferListPageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StockReceivedPageModel(QObject *parent = nullptr);
    StockReceivedPageModel(std::shared_ptr<StockTransfersRepository> repository,
                           QObject *parent = nullptr);
};
