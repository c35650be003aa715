// A list screen asks for its first page as soon as its holder is made, while the rest of the
// screen is still being made, so the service works on it meanwhile; the screen then shows what
// came.
#include "platform/state/list_body.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <gtest/gtest.h>
#include <memory>

TEST(ListScreensOpening, AskForTheirFirstPageWhileTheScreenIsMade)
{
    AuthUiEnvironment env;
    ASSERT_TRUE(env.signInDemoOwner());
    QmlTestEngine qml;
    const struct
    {
        const char *page;
        const char *holder;  // its class
        const char *listing; // the holder's property that holds the list
    } screens[] = {
        {"CustomersPage", "CustomersPageModel", "listing"},
        {"InvoicesPage", "InvoicesPageModel", "listing"},
        {"PurchasesPage", "PurchasesPageModel", "orders"},
        {"StockTransferPage", "StockTransferPageModel", "listing"},
        {"StockReceivedPage", "StockReceivedPageModel", "listing"},
        {"DeliveryOrdersPage", "DeliveryOrdersPageModel", "listing"},
    };
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.page);
        QQmlComponent component(&qml.engine());
        component.setData(QByteArray("import QtQuick\nimport app\n") + screen.page + " {}\n",
                          QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // Made, but neither bound nor completed yet.
        std::unique_ptr<QObject> page(component.beginCreate(qml.engine().rootContext()));
        ASSERT_NE(page, nullptr) << component.errorString().toStdString();
        QObject *holder = nullptr;
        for (QObject *child : page->findChildren<QObject *>())
            if (child->inherits(screen.holder))
                holder = child;
        ASSERT_NE(holder, nullptr);
        QObject *listing = holder->property(screen.listing).value<QObject *>();
        ASSERT_NE(listing, nullptr);
        EXPECT_EQ(listing->property("body").toInt(), int(ListBody::Skeleton))
            << "the first page is asked for before the screen is complete";

        component.completeCreate();
        EXPECT_TRUE(TestWait::until(
            [&] { return listing->property("body").toInt() != ListBody::Skeleton; }));
        EXPECT_NE(listing->property("body").toInt(), int(ListBody::Error));
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}
