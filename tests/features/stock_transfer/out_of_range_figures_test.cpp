// Transfer answers whose quantities lie beyond what a line's whole-number text holds, read as the
// service sent them: each is held at the type's nearest end, never wrapped. The sanitized build
// runs these too (QUILLO_SANITIZE=1), where a wrapped conversion aborts.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"
#include "features/stock_transfer/presentation/widgets/transfer_line_row.h"
#include "platform/testing/settled_task.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

TEST(OutOfRangeTransferFigures, ALinesRequestedQuantityStopsAtThe64BitEnds)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"),
               {QStringLiteral("1"), QStringLiteral("2")});
    StockTransfersRepositoryImpl repository(
        std::make_shared<StockTransfersRemoteDataSource>(env.api()),
        [session = env.session()] { return session->activeShopId(); });
    const int countText = 4; // TransferLineRow's whole-number text of a counted line
    const struct
    {
        const char *requestedQty;
        const char *countText;
    } lines[] = {
        {"1e19", "9223372036854775807"},
        {"-1e19", "-9223372036854775808"},
        {"12.75", "12"},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.requestedQty);
        env.server().server().injectFault(
            QStringLiteral("/stock-transfers/1"),
            Fault{
                .malformedBody =
                    QByteArray(
                        R"({"success":true,"data":{"id":1,"status":"REQUESTED","fromShopId":1,"toShopId":2,"items":[{"productId":2,"productName":"Rice","unit":"pcs","requestedQty":)") +
                    line.requestedQty + "}]}}"});
        const auto read = settled(repository.getStockTransferById(QStringLiteral("1")));
        ASSERT_TRUE(read.isRight()) << read.leftValue().message.toStdString();
        const StockTransfer &transfer = read.rightValue();
        ASSERT_EQ(transfer.items.size(), 1);
        EXPECT_EQ(TransferLineRow::of(transfer.items.first()).roleValue(countText).toString(),
                  QString::fromLatin1(line.countText));
    }
}
