// Checkout: the defaults a new sale starts with, what confirming sends, and its failures.
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const PosCustomer asha{.id = "c-1", .name = "Asha"};

// The bill is passed to confirmCheckout separately, so the cases can use a bill of 100 although
// this line is priced 100.40.
QList<CartItem> oneLine()
{
    return {{.id = "ci-a-1", .product = Product{.id = "a", .price = 100.40}, .quantity = 1}};
}

// The fake repository records every request it is sent and answers with the outcome a test sets;
// left alone, it books the sale as "INV-1". It must be declared before the cubit, whose
// initializer uses it.
struct CheckoutFixture : ::testing::Test
{
    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    PosCheckoutCubit checkout{repository};
};

TEST_F(CheckoutFixture, WhatConfirmingSendsFollowsTheSettlement)
{
    // A bill of 100.40 is settled as 100 with a round-off of -0.40, and typing the exact 100.40
    // sends 100 as well. Of a bill of 100 with a customer, receiving 85 sends the missing 15 as a
    // discount, while receiving 79 sends no discount and leaves the 21 as credit.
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
        // The recorder is shared by the cases, and each must find exactly one request, its own.
        repository->checkoutRequests.clear();
        // Resetting sets the received amount to the rounded bill, so it has to come before the
        // typed amount or it would overwrite it.
        checkout.reset(c.bill);
        if (c.typed)
            checkout.setAmountReceived(*c.typed);
        checkout.selectCustomer(c.customer ? std::optional(asha) : std::nullopt);
        EXPECT_TRUE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), c.bill))) << c.name;
        ASSERT_EQ(repository->checkoutRequests.size(), 1) << c.name;
        const PosCheckoutRequest &sent = repository->checkoutRequests.first();
        EXPECT_DOUBLE_EQ(sent.amountReceived, c.sentReceived) << c.name;
        EXPECT_DOUBLE_EQ(sent.discountAmount, c.sentDiscount) << c.name;
        // Compared with a tolerance, because a difference such as 100 - 100.40 is not exactly
        // -0.40 in binary.
        EXPECT_NEAR(sent.roundOffAmount, c.sentRoundOff, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(sent.billTotal, c.bill) << c.name;
        ASSERT_TRUE(checkout.state().lastResult) << c.name;
        EXPECT_EQ(checkout.state().lastResult->invoiceNumber.toStdString(), "INV-1") << c.name;
    }
}

TEST_F(CheckoutFixture, ANewSaleStartsWithCashAndTheBillInWholeRupees)
{
    // A new sale drops the selected customer but keeps the customer in the list.
    checkout.upsertAndSelectCustomer(asha);
    // Half a rupee rounds up: 100.50 becomes 101.
    checkout.reset(100.50);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 101);
    EXPECT_EQ(checkout.state().paymentMethod, PaymentMethod::Cash);
    EXPECT_EQ(checkout.state().selectedCustomer, std::nullopt);
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});

    // A typed amount is kept to the paisa, so 180.456 becomes 180.46, and is not rounded to whole
    // rupees.
    checkout.setAmountReceived(180.456);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 180.46);
    // Cash is already the method, so choosing it again must not replace what was typed. Changing
    // to another method does replace it, with the new bill in whole rupees: 249.60 gives 250.
    checkout.setPaymentMethod(PaymentMethod::Cash, 249.60);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 180.46);
    checkout.setPaymentMethod(PaymentMethod::Upi, 249.60);
    EXPECT_DOUBLE_EQ(checkout.state().amountReceived, 250);
}

TEST_F(CheckoutFixture, ADeliveryNeedsACustomer)
{
    checkout.reset(100);
    checkout.toggleDelivery(true);
    // Refused before anything is sent. Selecting a customer clears the message, but the next
    // attempt still fails because its cart is empty.
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100)));
    EXPECT_EQ(checkout.state().validationError, "pos_select_customer_required");
    EXPECT_TRUE(repository->checkoutRequests.isEmpty());
    checkout.selectCustomer(asha);
    EXPECT_EQ(checkout.state().validationError, std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout({}, 100)));
    EXPECT_TRUE(repository->checkoutRequests.isEmpty());
}

TEST_F(CheckoutFixture, ASecondTapIsIgnoredAndEachOrderHasAKeyOfItsOwn)
{
    checkout.reset(100);
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::left(Failure::network("Connection timed out"));
    // A QCoro task starts running when it is called, so the first attempt is already under way
    // when the second is made. The second returns false without reaching the repository, which is
    // why one request is recorded.
    auto first = checkout.confirmCheckout(oneLine(), 100);
    auto secondTap = checkout.confirmCheckout(oneLine(), 100);
    EXPECT_FALSE(QCoro::waitFor(std::move(secondTap)));
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_EQ(checkout.state().placeErrorMessage, "Connection timed out");
    EXPECT_EQ(checkout.state().placeStatus, ActionStatus::Failure);
    ASSERT_EQ(repository->checkoutRequests.size(), 1);

    // What became of each attempt decides what the sale screen does next.
    const std::optional<PosCheckoutRequest> order = checkout.orderFor(oneLine(), 100);
    ASSERT_TRUE(order);
    EXPECT_NE(order->idempotencyKey, repository->checkoutRequests[0].idempotencyKey);
    // One order is placed three times. A network failure leaves open whether it was booked, so it
    // is unanswered; a server failure is a clear no; a result means booked. The state still holds
    // the order's own key at the end.
    EXPECT_EQ(QCoro::waitFor(checkout.place(*order)), OrderVerdict::unanswered);
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::left(Failure::server("Out of stock"));
    EXPECT_EQ(QCoro::waitFor(checkout.place(*order)), OrderVerdict::refused);
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-9"});
    EXPECT_EQ(QCoro::waitFor(checkout.place(*order)), OrderVerdict::booked);
    EXPECT_EQ(checkout.state().idempotencyKey, order->idempotencyKey);
}

TEST_F(CheckoutFixture, ACustomerLoadFailureKeepsTheList)
{
    repository->customers = QList<PosCustomer>{asha};
    QCoro::waitFor(checkout.loadCustomers());
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});
    // Without a list the fake fails the load. The customers from the earlier load must remain.
    repository->customers.reset();
    QCoro::waitFor(checkout.loadCustomers());
    EXPECT_EQ(checkout.state().customersErrorMessage, "Exception: Failed to load customers");
    EXPECT_EQ(checkout.state().customers, QList<PosCustomer>{asha});
    EXPECT_EQ(checkout.state().customersStatus, ActionStatus::Failure);
}

// Loading the customers and placing the order each keep their own outcome: a picker that
// reloads its customers does not wipe why the order failed, nor the other way round.
TEST_F(CheckoutFixture, EachActionKeepsItsOwnOutcome)
{
    checkout.reset(100);
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::left(Failure::server("Out of stock"));
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100)));
    repository->customers = QList<PosCustomer>{asha};
    QCoro::waitFor(checkout.loadCustomers());
    EXPECT_EQ(checkout.state().customersStatus, ActionStatus::Success);
    EXPECT_EQ(checkout.state().placeStatus, ActionStatus::Failure);
    EXPECT_EQ(checkout.state().placeErrorMessage, "Out of stock");

    // Now the other way round: the customer load fails and the order goes through. Success clears
    // the order's old message and leaves the customers' message alone.
    repository->customers.reset();
    QCoro::waitFor(checkout.loadCustomers());
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-9"});
    EXPECT_TRUE(QCoro::waitFor(checkout.confirmCheckout(oneLine(), 100)));
    EXPECT_EQ(checkout.state().placeStatus, ActionStatus::Success);
    EXPECT_TRUE(checkout.state().placeErrorMessage.isEmpty());
    EXPECT_EQ(checkout.state().customersStatus, ActionStatus::Failure);
    EXPECT_EQ(checkout.state().customersErrorMessage, "Exception: Failed to load customers");
}

} // namespace
