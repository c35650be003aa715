// Checkout: the defaults a new sale starts with, what confirming sends, and its failures.
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const PosCustomer asha{.id = "c-1", .name = "Asha"};

QList<CartItem> oneLine()
{
    return {{.id = "ci-a-1", .product = Product{.id = "a", .price = 100.40}, .quantity = 1}};
}

struct CheckoutFixture : ::testing::Test
{
    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    PosCheckoutCubit checkout{repository};
};

TEST_F(CheckoutFixture, WhatConfirmingSendsFollowsTheSettlement)
{
    const struct
    {
        const char *name;
        double bill;
        std::optional<double> typed;
        bool customer;
        double sentReceived;
        double sentDiscount;
        double sentRoundOff;
    } cases[] = {
        {"default received", 100.40, std::nullopt, false, 100, 0, -0.40},
        {"exact bill in paise", 100.40, 100.40, false, 100, 0, -0.40},
        {"change to give", 100.40, 150, false, 150, 0, -0.40},
        {"discount", 100, 85, true, 85, 15, 0},
        {"credit", 100, 79, true, 79, 0, 0},
    };
    for (const auto &c : cases) {
        repository->checkoutRequests.clear();
        checkout.reset(c.bill);
        if (c.typed)
            checkout.setAmountReceived(*c.typed);
        checkout.selectCustomer(c.customer ? std::optional(asha) : std::nullopt);
        EXPECT_TRUE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), c.bill))) << c.name;
        ASSERT_EQ(repository->checkoutRequests.size(), 1) << c.name;
        const PosCheckoutRequest &sent = repository->checkoutRequests.first();
        EXPECT_DOUBLE_EQ(sent.amountReceived, c.sentReceived) << c.name;
        EXPECT_DOUBLE_EQ(sent.discountAmount, c.sentDiscount) << c.name;
        EXPECT_NEAR(sent.roundOffAmount, c.sentRoundOff, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(sent.billTotal, c.bill) << c.name;
        ASSERT_TRUE(checkout.state().lastResult) << c.name;
        EXPECT_EQ(checkout.state().lastResult->invoiceNumber.toStdString(), "INV-1") << c.name;
    }
}

TEST_F(CheckoutFixture, ANewSaleStartsWithCashAndTheBillInWholeRupees)
{
    checkout.upsertAndSelectCustomer(asha);
    checkout.reset(100.50);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 101);
    EXPECT_EQ(checkout.state().paymentMethod, PaymentMethod::cash);
    EXPECT_EQ(checkout.state().selectedCustomer, std::nullopt);
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});

    checkout.setAmountReceived(180.456);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 180.46);
    checkout.setPaymentMethod(PaymentMethod::cash, 249.60);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 180.46);
    checkout.setPaymentMethod(PaymentMethod::upi, 249.60);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 250);
}

TEST_F(CheckoutFixture, ADeliveryNeedsACustomer)
{
    checkout.reset(100);
    checkout.toggleDelivery(true);
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100)));
    EXPECT_EQ(checkout.state().validationError, "pos_select_customer_required");
    EXPECT_TRUE(repository->checkoutRequests.isEmpty());
    checkout.selectCustomer(asha);
    EXPECT_EQ(checkout.state().validationError, std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout({}, 100)));
    EXPECT_TRUE(repository->checkoutRequests.isEmpty());
}

TEST_F(CheckoutFixture, RetriesOfOneSaleShareOneKeyAndASecondTapIsIgnored)
{
    checkout.reset(100);
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::left(Failure::network("Connection timed out"));
    auto first = checkout.confirmCheckout(oneLine(), 100);
    auto secondTap = checkout.confirmCheckout(oneLine(), 100);
    EXPECT_FALSE(QCoro::waitFor(std::move(secondTap)));
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_EQ(checkout.state().errorMessage, "Connection timed out");
    EXPECT_FALSE(checkout.state().isSubmitting);
    ASSERT_EQ(repository->checkoutRequests.size(), 1);

    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-9"});
    EXPECT_TRUE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100)));
    ASSERT_EQ(repository->checkoutRequests.size(), 2);
    EXPECT_FALSE(repository->checkoutRequests[0].idempotencyKey.isEmpty());
    EXPECT_EQ(repository->checkoutRequests[0].idempotencyKey,
              repository->checkoutRequests[1].idempotencyKey);

    checkout.reset(100);
    QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100));
    EXPECT_NE(repository->checkoutRequests[2].idempotencyKey,
              repository->checkoutRequests[1].idempotencyKey);
}

TEST(CheckoutKey, ARequestRepeatedAfterNoAnswerCarriesItsKeyAndAnyOtherANewOne)
{
    // The first attempt got no answer: the service may have booked it.
    struct Case
    {
        const char *name;
        std::function<void(PosCheckoutCubit &, QList<CartItem> &)> thenBefore;
        bool sameKey;
    };
    const Case cases[] = {
        {"confirmed again", [](PosCheckoutCubit &, QList<CartItem> &) {}, true},
        {"checkout closed and opened again",
         [](PosCheckoutCubit &checkout, QList<CartItem> &) { checkout.reset(100.40); }, true},
        {"a line added meanwhile",
         [](PosCheckoutCubit &, QList<CartItem> &items) {
             items.append(
                 {.id = "ci-b-1", .product = Product{.id = "b", .price = 20}, .quantity = 1});
         },
         false},
        {"another amount received",
         [](PosCheckoutCubit &checkout, QList<CartItem> &) { checkout.setAmountReceived(200); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto repository = std::make_shared<FakePosRepository>();
        PosCheckoutCubit checkout(repository);
        checkout.reset(100.40);
        repository->checkoutOutcome =
            Either<Failure, PosCheckoutResult>::left(Failure::network("Connection timed out"));
        QList<CartItem> items = oneLine();
        EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout(items, 100.40)));
        c.thenBefore(checkout, items);
        repository->checkoutOutcome =
            Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-2"});
        EXPECT_TRUE(QCoro::waitFor(checkout.confirmCheckout(items, 100.40)));
        ASSERT_EQ(repository->checkoutRequests.size(), 2);
        EXPECT_EQ(repository->checkoutRequests[1].idempotencyKey ==
                      repository->checkoutRequests[0].idempotencyKey,
                  c.sameKey);
        EXPECT_EQ(checkout.state().idempotencyKey, repository->checkoutRequests[1].idempotencyKey);

        // Placed: the same lines sold again are another sale.
        QCoro::waitFor(checkout.confirmCheckout(items, 100.40));
        EXPECT_NE(repository->checkoutRequests[2].idempotencyKey,
                  repository->checkoutRequests[1].idempotencyKey);
    }
}

TEST_F(CheckoutFixture, ACustomerLoadFailureKeepsTheList)
{
    repository->customers = QList<PosCustomer>{asha};
    QCoro::waitFor(checkout.loadCustomers());
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});
    repository->customers.reset();
    QCoro::waitFor(checkout.loadCustomers());
    EXPECT_EQ(checkout.state().errorMessage, "Exception: Failed to load customers");
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});
    EXPECT_FALSE(checkout.state().isLoading);
}

} // namespace
