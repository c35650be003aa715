#pragma once

#include "features/stock_transfer/presentation/cubits/stock_transfer_detail_cubit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class StockTransfersRepository;

// A transfer detail screen behind its view: makes its state holder, closed with the screen.
class TransferDetailPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A transfer screen makes its own")
    Q_PROPERTY(StockTransferDetailCubit *detail READ detail CONSTANT)

public:
    ~TransferDetailPageModel() override;
    StockTransferDetailCubit *detail() const { return m_detail; }

protected:
    TransferDetailPageModel(std::shared_ptr<StockTransfersRepository> repository, bool received,
                            QObject *parent);

private:
    StockTransferDetailCubit *m_detail = nullptr;
};

// The sending side's detail: approve, dispatch and cancel at the source, receive at the
// destination.
class StockTransferDetailPageModel : public TransferDetailPageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StockTransferDetailPageModel(QObject *parent = nullptr);
};

// The stock received detail: a transfer coming in to the active shop, received or cancelled
// while in transit.
class StockReceivedDetailPageModel : public TransferDetailPageModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StockReceivedDetailPageModel(QObject *parent = nullptr);
};
