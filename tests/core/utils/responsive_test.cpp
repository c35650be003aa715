/*
 * Checks the width rules by which views choose a layout: size class, scale, side panel and text
 * scale. Tables of widths on both sides of the 600 and 1024 limits go straight to the static
 * functions. The last test takes the other path and loads a small QML item whose bindings call the
 * same rules through the name Responsive.
 */
#include "core/utils/responsive.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

TEST(Responsive, SizeClassesChangeAt600And1024)
{
    const struct
    {
        double width;
        AppScreenSize expected;
    } cases[] = {
        {0, AppScreenSize::compact},     {360, AppScreenSize::compact},
        {599.9, AppScreenSize::compact}, {600, AppScreenSize::medium},
        {1023.5, AppScreenSize::medium}, {1024, AppScreenSize::expanded},
        {1920, AppScreenSize::expanded},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Responsive::sizeOf(c.width), c.expected) << c.width;
        EXPECT_EQ(Responsive::isWide(c.width), c.expected != AppScreenSize::compact) << c.width;
        EXPECT_EQ(Responsive::isCompactScreen(c.width), c.expected == AppScreenSize::compact)
            << c.width;
        EXPECT_EQ(Responsive::isExpanded(c.width), c.expected == AppScreenSize::expanded)
            << c.width;
        // The values after the width are for compact, expanded and medium, in that order, hence 1,
        // 3, 2. The cast also needs the enum to count compact as 0, medium as 1 and expanded as 2.
        EXPECT_EQ(Responsive::responsiveValue(c.width, 1, 3, 2), static_cast<int>(c.expected) + 1)
            << c.width;
    }
}

TEST(Responsive, CompactScaleFollowsTheWidthWithinBounds)
{
    // Below 600 the scale is the width / 360 held between 0.9 and 1.15: 300 gives 0.83 and is
    // raised to 0.9, 414 gives just the upper bound. From 600 on it is a fixed step.
    const struct
    {
        double width;
        double expected;
    } cases[] = {
        {300, 0.9},  {324, 0.9},  {360, 1.0},   {400, 400.0 / 360.0}, {414, 1.15},
        {599, 1.15}, {600, 1.05}, {1023, 1.05}, {1024, 1.0},          {2560, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Responsive::scale(c.width), c.expected) << c.width;
}

TEST(Responsive, SaleScreenLayoutFollowsSizeAndOrientation)
{
    // The panel widths fit 30% of the width held between 380 and 460: 1280 gives 384, 2000 gives
    // 460 and not 600. With landscape chrome they fit 34% with a floor of 260: 800 gives 272, 700
    // would give 238 and gets 260. A square screen is not landscape.
    const struct
    {
        double width, height;
        bool landscape, sidePanel, landscapeChrome;
        double panelWidth, textScale, checkoutTextScale;
    } cases[] = {
        // expanded: the panel always, without landscape chrome
        {1280, 720, true, true, false, 384, 1.12, 1.15},
        {1024, 1366, false, true, false, 380, 1.12, 1.15},
        {2000, 1000, true, true, false, 460, 1.12, 1.15},
        // medium landscape: panel with landscape chrome
        {800, 600, true, true, true, 272, 1.06, 1.08},
        {1000, 500, true, true, true, 340, 1.06, 1.08},
        {700, 600, true, true, true, 260, 1.06, 1.08},
        // medium portrait and square: no panel
        {700, 900, false, false, false, 380, 1.06, 1.08},
        {800, 800, false, false, false, 380, 1.06, 1.08},
        // compact landscape: chrome but no panel
        {599, 300, true, false, true, 260, 1.0, 1.0},
        {400, 800, false, false, false, 380, 1.0, 1.0},
    };
    for (const auto &c : cases) {
        const auto where = testing::Message() << c.width << "x" << c.height;
        EXPECT_EQ(Responsive::isLandscape(c.width, c.height), c.landscape) << where;
        EXPECT_EQ(Responsive::usePosSidePanel(c.width, c.height), c.sidePanel) << where;
        EXPECT_EQ(Responsive::usePosLandscapeChrome(c.width, c.height), c.landscapeChrome) << where;
        EXPECT_DOUBLE_EQ(Responsive::posSidePanelWidth(c.width, c.height), c.panelWidth) << where;
        EXPECT_DOUBLE_EQ(Responsive::posTextScale(c.width), c.textScale) << where;
        EXPECT_DOUBLE_EQ(Responsive::posCheckoutTextScale(c.width), c.checkoutTextScale) << where;
    }
}

TEST(Responsive, ReplacingTheSaleTextScaleUndoesItAndAppliesTheFactor)
{
    // The factors are divided by the sale text scale of that width: 1.12 / 1.12 = 1 at 1280, and
    // 1.2 × 1.25 / 1.0 = 1.5 at 400.
    EXPECT_DOUBLE_EQ(Responsive::textScaleReplacingPosTextScale(1280, 1.12), 1.0);
    EXPECT_DOUBLE_EQ(Responsive::textScaleReplacingPosTextScale(1280, 1.0), 1.0 / 1.12);
    EXPECT_DOUBLE_EQ(Responsive::textScaleReplacingPosTextScale(800, 1.08), 1.08 / 1.06);
    EXPECT_DOUBLE_EQ(Responsive::textScaleReplacingPosTextScale(400, 1.2, 1.25), 1.5);
}

TEST(Responsive, ViewsReachTheRulesThroughTheModuleSingleton)
{
    QQmlEngine engine;
    // The engine looks for the app module under data beside the test program; if the import fails,
    // create() returns null.
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import app
        Item {
            property bool wide: Responsive.isWide(700)
            property bool compact: Responsive.isCompactScreen(599.9)
            property real panel: Responsive.posSidePanelWidth(800, 600)
            property var gap: Responsive.responsiveValue(1024, 8, 24, 16)
            property real textScale: Responsive.textScaleReplacingPosTextScale(1280, 1.12)
        }
    )",
                      QUrl());
    // The caller owns the created object. It is declared after the engine so that it is destroyed
    // first.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("wide").toBool());
    EXPECT_TRUE(object->property("compact").toBool());
    EXPECT_DOUBLE_EQ(object->property("panel").toDouble(), 272);
    EXPECT_EQ(object->property("gap").toInt(), 24);
    EXPECT_DOUBLE_EQ(object->property("textScale").toDouble(), 1.0);
}
