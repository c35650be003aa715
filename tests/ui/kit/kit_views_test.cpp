/*
 * Loads the UI kit's views in KitScene windows and checks them from outside, through QML
 * properties, the item tree, collected warnings and simulated mouse input. A table-driven test
 * first loads each listed view and expects no warning, and the tests after it cover how single
 * views behave. Values that change over time are polled with TestWait::until, while those expected
 * to follow a change at once are read straight after it. The theme and settings tests share the
 * process-wide SharedPref and its file on disk, so they reset and load it before building a scene
 * and reset it again when done.
 */
#include "core/storage/shared_pref.h"
#include "core/theme/app_color_scheme.h"
#include "core/widgets/shared_shimmer_scope.h"
#include "kit_scene.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {
struct KitViewCase
{
    // Becomes the last part of the test's name, so it has to be unique within the table, non-empty
    // and free of spaces and punctuation.
    const char *name;
    // QML source in UTF-8 that KitScene places inside its Window; `parent` at the top level is
    // therefore the window's content area, 480 by 360 here.
    const char *body;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const KitViewCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every view of the kit, as a screen would place it.
const KitViewCase kitViewCases[] = {
    {"AppIcon", "AppIcon { name: 'check_circle' }"},
    {"AppText", "AppText { text: 'Total हिंदी'; textStyle: 'titleLarge' }"},
    {"AppButton", "Column { AppButton { text: 'Save' } AppButton { text: 'Edit'; variant: "
                  "'outlined' } AppButton { text: 'Skip'; variant: 'text'; iconName: 'login' } "
                  "AppButton { text: 'Off'; enabled: false } }"},
    {"AppTextField", "AppTextField { label: 'Phone'; placeholderText: '98765 43210' }"},
    {"ThemedScreen", "ThemedScreen { anchors.fill: parent; AppText { text: 'Sign in' } }"},
    {"GradientBox", "GradientBox { width: 80; height: 40; radius: 12; startColor: 'white'; "
                    "endColor: Theme.primarySoft; borderWidth: 1; borderColor: Theme.border }"},
    {"SoftShadow", "SoftShadow { width: 80; height: 40; radius: 12; blur: 20; offsetY: 4 }"},
    {"RoundedClip", "RoundedClip { width: 40; height: 40; radius: 8; Rectangle { anchors.fill: "
                    "parent; color: 'red' } }"},
    {"AppNetworkImage", "AppNetworkImage { width: 40; height: 40; imageUrl: ''; "
                        "errorView: Component { Rectangle { color: Theme.surfaceMuted } } }"},
    {"ShopLogoImage", "ShopLogoImage { initials: 'RS'; size: 48 }"},
    {"SharedShimmer", "SharedShimmerScope { width: 200; height: 40; SharedShimmerBox { width: "
                      "160; height: 12; radius: 6 } }"},
    {"FrostedGlassShell", "FrostedGlassShell { width: 360; height: 64; Row { anchors.fill: parent; "
                          "GlassNavItem { width: 72; icon: 'home'; label: 'Home'; isActive: true; "
                          "showDot: true } GlassNavItem { width: 72; icon: 'person'; label: "
                          "'Profile' } } }"},
    {"GlassNavScope", "GlassNavScope { anchors.fill: parent; Item { height: "
                      "GlassNavScope.scrollPadding } }"},
    {"QuilloLogo3D", "QuilloLogo3D { animate: true }"},
    {"AppSnackbarCard", "AppSnackbarCard { width: 360; title: 'Order'; message: 'Saved'; type: "
                        "'success'; incoming: 'flip3D' }"},
    {"ToastOverlay", "ToastOverlay { anchors.fill: parent }"},
};

// Carries only the parameter type. Each case builds its own scene, so nothing passes from one view
// to the next.
class KitViewLoads : public ::testing::TestWithParam<KitViewCase>
{
};
} // namespace

// A body that does not load leaves the window null and stops at the first check, with the QML
// errors as the message; a view that loads but complains later is caught by the last one.
TEST_P(KitViewLoads, WithoutWarnings)
{
    // The AppText row holds Devanagari, which a Latin-1 conversion would garble.
    KitScene scene(QString::fromUtf8(GetParam().body));
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    TestWait::quietWindow(); // the entrance animations run without a warning
    // KitScene::warnings() has already dropped the font-matching line that Devanagari text can
    // cause, so whatever is left fails the case.
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

// Names each case after its view, for example Kit/KitViewLoads.WithoutWarnings/AppIcon, so one
// view can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Kit, KitViewLoads, ::testing::ValuesIn(kitViewCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KitIcons, ANameDrawsOneGlyphOfTheIconFont)
{
    KitScene scene(
        QStringLiteral("AppIcon { objectName: 'icon'; name: 'check_circle'; size: 24 }"));
    auto *icon = scene.find("icon");
    ASSERT_NE(icon, nullptr);
    // Without the icon font the name would be set as text, several times wider than the box.
    EXPECT_LE(icon->property("contentWidth").toDouble(), 26.0);
    // The lower bound rules out an icon that draws nothing, whose width of 0 would pass the upper
    // bound.
    EXPECT_GT(icon->property("contentWidth").toDouble(), 10.0);
}

// Starts each theme test from empty preferences, since the theme mode is saved there and would
// carry over from one test to the next.
class KitThemeSwitch : public ::testing::Test
{
protected:
    // The order matters: the store is reset, its file removed, and only then loaded again. Loading
    // before the removal could bring back a "dark" saved by an earlier test. The wait is needed
    // because load() is a coroutine.
    void SetUp() override
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
    }
    // Runs even when an ASSERT ends the test early, so the loaded store does not reach the next
    // test.
    void TearDown() override { SharedPref::resetForTesting(); }

    // The root view's wiring: a theme state holder of its own, handed to Theme.
    static QString themedScene(const QString &body)
    {
        // Both objects become siblings of the body in the same QML document, so the body's Theme
        // bindings read the mode held by appTheme.
        return QStringLiteral("AppThemeCubit { id: appTheme; objectName: 'appTheme' }\n"
                              "Binding { target: Theme; property: 'cubit'; value: appTheme }\n") +
               body;
    }
};

TEST_F(KitThemeSwitch, EveryColourFollowsTheModeWithoutARestart)
{
    KitScene scene(themedScene(QStringLiteral(
        "Rectangle { objectName: 'page'; anchors.fill: parent; color: Theme.background\n"
        "  AppText { objectName: 'label'; text: 'Stock' }\n"
        "  SharedShimmerBox { objectName: 'placeholder'; y: 40; width: 100; height: 10 }\n"
        "  ShopLogoImage { objectName: 'logo'; y: 60; initials: 'AB' } }")));
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    auto *page = scene.find("page");
    auto *label = scene.find("label");
    auto *placeholder = scene.find("placeholder");
    // The cubit is looked up as a QObject child of the window, because find() walks visual items
    // only.
    auto *cubit = scene.window()->findChild<QObject *>(QStringLiteral("appTheme"));
    ASSERT_TRUE(page && label && placeholder && cubit);
    const AppColorScheme &light = AppColorScheme::light();
    const AppColorScheme &dark = AppColorScheme::dark();
    // Pins the starting mode: with no saved preference the scene is light, so a single toggle has
    // to end at dark.
    EXPECT_EQ(page->property("color").value<QColor>(), light.background);

    QMetaObject::invokeMethod(cubit, "toggleTheme");
    // Only the page is waited for. Once it has turned dark, the label and the placeholder are read
    // without waiting, so they must have changed by then too.
    ASSERT_TRUE(TestWait::until(
        [&] { return page->property("color").value<QColor>() == dark.background; }));
    EXPECT_EQ(label->property("color").value<QColor>(), dark.textSecondary);
    // No SharedShimmerScope lies above this box, so its colour is the plain muted one and not a
    // moment of a pulse.
    EXPECT_EQ(placeholder->property("color").value<QColor>(), dark.surfaceMuted);
    // The toggle also has to store the mode, under the same key that the next test writes to start
    // in dark.
    EXPECT_EQ(SharedPref::getString(QStringLiteral("app_theme_mode")), u"dark");
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(KitThemeSwitch, ShopInitialsUseTheThemesIndigoAtItsOpacity)
{
    // Saved before the scene exists, so that the theme holder finds "dark" when it is created and
    // no toggle is needed.
    QCoro::waitFor(SharedPref::setString(QStringLiteral("app_theme_mode"), QStringLiteral("dark")));
    KitScene scene(themedScene(
        QStringLiteral("ShopLogoImage { initials: 'AB'; size: 50 }\n"
                       "ShopLogoImage { y: 60; initials: 'CD'; backgroundColor: 'black'; "
                       "textColor: 'white' }")));
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    const auto tiles = scene.findAll(QStringLiteral("shopLogoInitials"));
    // The count guards the indexing below. findAll() returns items in tree order, so tiles[0]
    // belongs to 'AB' and tiles[1] to 'CD'.
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_TRUE(tiles[0]->isVisible());
    QColor expected = QColor::fromRgba(0xFF818CF8);
    expected.setAlphaF(0.22);
    // Compared as 8-bit channels, because QColor keeps 16 bits each and two routes to the same
    // colour may differ in the low bits. The opacity of 0.22 comes out as alpha 56 of 255.
    EXPECT_EQ(tiles[0]->property("color").value<QColor>().rgba(), expected.rgba());
    // A background given by the caller is used as it is, fully opaque, without the theme's 0.22.
    EXPECT_EQ(tiles[1]->property("color").value<QColor>(), QColor(Qt::black));
}

// Box 'b' sits inside a plain Item, which shows that a box finds its scope through items in
// between and not only as a direct child.
TEST(KitShimmer, BoxesUnderOneScopePulseTogetherAndOthersStayPlain)
{
    KitScene scene(QStringLiteral(
        "SharedShimmerScope { objectName: 'scope'; width: 200; height: 60\n"
        "  SharedShimmerBox { objectName: 'a'; width: 100; height: 10 }\n"
        "  Item { y: 20; SharedShimmerBox { objectName: 'b'; width: 100; height: 10 } } }\n"
        "SharedShimmerBox { objectName: 'plain'; y: 100; width: 100; height: 10 }"));
    auto *scope = scene.find("scope");
    auto *a = scene.find("a");
    auto *b = scene.find("b");
    auto *plain = scene.find("plain");
    ASSERT_TRUE(scope && a && b && plain) << scene.warnings().toStdString();
    EXPECT_TRUE(scope->property("running").toBool());

    // The box outside the scope supplies the resting colour; waiting for 'a' to leave it proves
    // that the pulse has begun.
    const QColor resting = plain->property("color").value<QColor>();
    ASSERT_TRUE(TestWait::until([&] { return a->property("color").value<QColor>() != resting; }));
    // No events are processed between the two reads, so both boxes are seen at the same moment of
    // the pulse.
    EXPECT_EQ(a->property("color"), b->property("color"));
    EXPECT_EQ(plain->property("color").value<QColor>(), AppColorScheme::light().surfaceMuted);

    scope->setVisible(false);
    // Read without a wait: hiding the scope has to stop its animation at once.
    EXPECT_FALSE(scope->property("running").toBool());
}

// A skeleton shown while a list loads must not have the window drawn again and again while its
// shimmer has not visibly moved: the value moves in steps of 1/32, and a frame comes only with a
// step.
TEST(KitShimmer, AScopeAsksForAFrameOnlyWhenItsValueTakesAStep)
{
    KitScene scene(
        QStringLiteral("SharedShimmerScope { objectName: 'scope'; width: 200; height: 60\n"
                       "  SharedShimmerBox { width: 100; height: 10 } }"));
    auto *scope = scene.find("scope");
    ASSERT_TRUE(scope) << scene.warnings().toStdString();
    // An unexposed window draws no frames, and the frame limit below would then hold without
    // proving anything.
    ASSERT_TRUE(TestWait::until([&] { return scene.window()->isExposed(); }));
    auto *shimmer = qobject_cast<SharedShimmerScope *>(scope);
    ASSERT_TRUE(shimmer);
    int frames = 0;
    QList<double> steps;
    QObject::connect(scene.window(), &QQuickWindow::frameSwapped, scope, [&] { ++frames; });
    QObject::connect(shimmer, &SharedShimmerScope::valueChanged, scope,
                     [&] { steps.append(shimmer->value()); });
    TestWait::quietWindow();
    // The one extra frame allows for a draw already under way when counting began: 10 steps permit
    // at most 11 frames.
    EXPECT_LE(frames, steps.size() + 1);
    // A multiple of 1/32 is exact in binary, so multiplying by 32 must give a whole number:
    // 0.40625 gives 13, while 0.41 gives 13.12 and fails.
    for (const double value : steps)
        EXPECT_DOUBLE_EQ(value * 32, std::round(value * 32)) << value;
}

TEST(KitShimmer, BlocksUnderOneScopeSweepTogetherAndOthersStayStill)
{
    // The blocks differ in width, 100 against 40, so equal centres below mean that the sweep
    // position does not depend on a block's own size.
    KitScene scene(QStringLiteral(
        "SharedShimmerScope { objectName: 'scope'; width: 200; height: 60\n"
        "  SweepShimmerBlock { objectName: 'a'; width: 100; height: 10 }\n"
        "  Item { y: 20; SweepShimmerBlock { objectName: 'b'; width: 40; height: 10 } } }\n"
        "SweepShimmerBlock { objectName: 'still'; y: 100; width: 100; height: 10 }"));
    auto *a = scene.find("a");
    auto *b = scene.find("b");
    auto *still = scene.find("still");
    ASSERT_TRUE(a && b && still) << scene.warnings().toStdString();
    const auto centreOf = [](QObject *block) { return block->property("centre").toDouble(); };

    const double start = centreOf(a);
    const double stillAt = centreOf(still);
    // The difference is taken without its sign, so a sweep that starts over during the wait counts
    // as movement too.
    ASSERT_TRUE(TestWait::until([&] { return std::abs(centreOf(a) - start) > 0.3; }))
        << "the highlight moves across the block";
    EXPECT_EQ(centreOf(a), centreOf(b));
    EXPECT_EQ(centreOf(still), stillAt) << "no scope above: the block stays still";
    // The gradient property arrives as a QJSValue, which wraps a QObject only when a gradient is
    // set; the still block therefore paints none.
    EXPECT_FALSE(still->property("gradient").value<QJSValue>().isQObject());
    EXPECT_TRUE(a->property("gradient").value<QJSValue>().isQObject());
}

// A list card takes its status colour as its outline while hovered and gives it back after; a
// press shrinks it a little until the release, which activates it once.
TEST(KitCards, AStatusStripCardOutlinesOnHoverShrinksWhilePressedAndActivatesOnRelease)
{
    KitScene scene(QStringLiteral(
        "StatusStripCard { objectName: 'card'; x: 20; y: 20; width: 300; height: 92\n"
        "  property int activations: 0\n"
        "  accent: 'red'; initials: 'AB'; avatarColor: 'blue'; title: 'A customer'\n"
        "  onActivated: activations++ }"));
    auto *card = scene.find("card");
    ASSERT_TRUE(card) << scene.warnings().toStdString();
    // The card's first child has to be the rectangle that carries the outline and the scale;
    // putting another item before it breaks this test. value(0) yields null for a card without
    // children.
    QQuickItem *frame = card->childItems().value(0);
    // QQuickRectangle is a private Qt class, so it is recognised by its name instead of a cast.
    ASSERT_TRUE(frame && frame->inherits("QQuickRectangle"));
    // The border is an object of its own, so its colour takes two property reads, repeated on each
    // call to follow changes.
    const auto outline = [frame] {
        return frame->property("border").value<QObject *>()->property("color").value<QColor>();
    };
    const QColor resting = outline();
    // Were the resting outline already red, the hover check would pass without any hover.
    ASSERT_NE(resting, QColor(Qt::red));
    ASSERT_TRUE(TestWait::until([&] { return scene.window()->isExposed(); }));
    // The middle of the 300 by 92 card, which is (170, 66) in the window; (5, 5) further down lies
    // outside, as the card starts at (20, 20).
    const QPoint inside = card->mapToScene(QPointF(150, 46)).toPoint();

    QTest::mouseMove(scene.window(), inside);
    EXPECT_TRUE(TestWait::until([&] { return outline() == QColor(Qt::red); }));
    QTest::mouseMove(scene.window(), QPoint(5, 5));
    EXPECT_TRUE(TestWait::until([&] { return outline() == resting; }));

    QTest::mousePress(scene.window(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(TestWait::until([&] { return qFuzzyCompare(frame->scale(), 0.98); }));
    // Read while the button is still down and after the shrink has shown, so an activation on
    // press would be caught here.
    EXPECT_EQ(card->property("activations").toInt(), 0);
    QTest::mouseRelease(scene.window(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(TestWait::until([&] { return qFuzzyCompare(frame->scale(), 1.0); }));
    EXPECT_EQ(card->property("activations").toInt(), 1);
    EXPECT_TRUE(scene.qmlWarnings().isEmpty()) << scene.qmlWarnings().toStdString();
}

TEST(KitGlassBar, ScrollPaddingFollowsTheNearestScope)
{
    // 'page' is nested one Item deep in the scope, and 'outside' is its sibling with no scope
    // above. 'entry' is declared after the scope that fills the window, so it lies on top and
    // receives the click.
    KitScene scene(QStringLiteral(
        "GlassNavScope { id: scope; objectName: 'scope'; anchors.fill: parent\n"
        "  Item { Item { objectName: 'page'; property real pad: GlassNavScope.scrollPadding } } }\n"
        "Item { objectName: 'outside'; property real pad: GlassNavScope.scrollPadding }\n"
        "GlassNavItem { objectName: 'entry'; property int taps: 0; y: 200; width: 80; icon: "
        "'home'; label: 'Home'; onTapped: taps++ }"));
    auto *scope = scene.find("scope");
    auto *page = scene.find("page");
    auto *outside = scene.find("outside");
    auto *entry = scene.find("entry");
    ASSERT_TRUE(scope && page && outside && entry) << scene.warnings().toStdString();
    EXPECT_EQ(page->property("pad").toDouble(), 56.0);
    EXPECT_EQ(outside->property("pad").toDouble(), 0.0);

    scope->setProperty("active", false);
    // The padding is a binding on the attached property, so it must drop to 0 as soon as the scope
    // is inactive.
    EXPECT_EQ(page->property("pad").toDouble(), 0.0);

    scene.click(entry);
    EXPECT_EQ(entry->property("taps").toInt(), 1);
}

TEST(KitLogo, AStillLogoStartsNoAnimationAndShowsTheStorefrontWithoutAPicture)
{
    KitScene scene(QStringLiteral("QuilloLogo3D { objectName: 'still' }\n"
                                  "QuilloLogo3D { objectName: 'moving'; x: 200; animate: true }"));
    auto *still = scene.find("still");
    auto *moving = scene.find("moving");
    ASSERT_TRUE(still && moving) << scene.warnings().toStdString();
    EXPECT_FALSE(still->property("running").toBool());
    // A logo that does not animate has to rest in its final pose, with the entrance complete at 1
    // and no sway, or it would stay half shown.
    EXPECT_EQ(still->property("entrance").toDouble(), 1.0);
    EXPECT_EQ(still->property("sway").toDouble(), 0.0);
    // The scene sets no size, so 128 by 81 is the logo's own; the second logo at x 200 does not
    // overlap it.
    EXPECT_EQ(still->width(), 128.0);
    EXPECT_EQ(still->height(), 81.0);
    EXPECT_TRUE(moving->property("running").toBool());
    // Searched below `still` alone, because the other logo can hold an item of the same name.
    auto *fallback = still->findChild<QQuickItem *>(QStringLiteral("logoFallback"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->isVisible());
}

// A settings file that did not read at start: the root view's banner says where it was kept,
// until the user has read it; a start on a file that reads shows none.
TEST(SettingsRecoveryBanner, SaysWhereTheDamagedFileWasKeptUntilDismissed)
{
    SharedPref::resetForTesting();
    {
        // The inner block closes the file, and so flushes it, before load() reads it.
        QFile damaged(AppPaths::preferencesFile());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The JSON breaks off inside a string, with the array and the object still open, so it
        // cannot be parsed.
        damaged.write(R"({"pos_active_cart_v1/1/1": ["{\"id\": \"ci-)");
    }
    QCoro::waitFor(SharedPref::load());
    const QString keptAt = SharedPref::openedStore()->unreadableFileAt();
    // The unreadable content must be kept under another path, since the store uses the preferences
    // file itself for new values.
    ASSERT_NE(keptAt, AppPaths::preferencesFile());
    {
        KitScene scene(QStringLiteral("SettingsRecoveryBanner { width: 460 }"), 480, 360);
        ASSERT_TRUE(scene.waitShown(QStringLiteral("settingsRecoveryBanner")))
            << scene.warnings().toStdString();
        // The banner shows the path with the platform's own separators, so the expected path is
        // converted in the same way.
        EXPECT_TRUE(scene.text(QStringLiteral("settingsRecoveryText"))
                        .contains(QDir::toNativeSeparators(keptAt)));
        scene.click(QStringLiteral("settingsRecoveryDismiss"));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("settingsRecoveryBanner")));
        EXPECT_TRUE(scene.qmlWarnings().isEmpty()) << scene.qmlWarnings().toStdString();
    }
    SharedPref::resetForTesting(); // the next start
    QCoro::waitFor(SharedPref::load());
    KitScene restarted(QStringLiteral("SettingsRecoveryBanner { width: 460 }"), 480, 360);
    // Absence cannot be polled for, as it would hold at the first look; queued work is run first
    // to give a banner the chance to appear.
    TestWait::settleQueued();
    EXPECT_FALSE(restarted.shown(QStringLiteral("settingsRecoveryBanner")));
    SharedPref::resetForTesting();
}
