// The printer picker handshake of the screens that print: an ask ends with the view's answer,
// never with an answer given while no ask was open, and as not connected when the screen goes.
#include "core/widgets/printer_picker/printer_picker_request.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(PrinterPickerRequest, AnAskEndsWithTheViewsAnswer)
{
    for (const bool connected : {true, false}) {
        PrinterPickerRequest request;
        QSignalSpy opened(&request, &PrinterPickerRequest::requested);
        request.finish(true); // no ask open: ignored
        auto ask = request.ask();
        EXPECT_EQ(opened.count(), 1);
        EXPECT_TRUE(request.isOpen());
        request.finish(connected);
        EXPECT_EQ(QCoro::waitFor(ask), connected);
        EXPECT_FALSE(request.isOpen());
    }
}

TEST(PrinterPickerRequest, AViewThatAnswersAtOnceIsHeard)
{
    PrinterPickerRequest request;
    QObject::connect(&request, &PrinterPickerRequest::requested, &request,
                     [&request] { request.finish(true); });
    EXPECT_TRUE(QCoro::waitFor(request.ask()));
}

TEST(PrinterPickerRequest, AnOpenAskEndsAsNotConnectedWhenCancelledOrDestroyed)
{
    PrinterPickerRequest cancelled;
    auto ask = cancelled.ask();
    cancelled.cancel();
    EXPECT_FALSE(QCoro::waitFor(ask));

    auto destroyed = std::make_unique<PrinterPickerRequest>();
    auto pending = destroyed->ask();
    destroyed.reset();
    EXPECT_FALSE(QCoro::waitFor(pending));
}

TEST(PrinterPickerRequest, AnAskWhoseLimitPassesEndsAsNotConnected)
{
    PrinterPickerRequest request;
    EXPECT_FALSE(QCoro::waitFor(request.ask(std::chrono::milliseconds(1))));
    EXPECT_FALSE(request.isOpen());
}
