#include "core/widgets/soft_shadow_image.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

TEST(SoftShadowImage, FadesFromTheFullColourInsideToNothingAtThePictureEdge)
{
    const int blur = 12;
    const QColor color(40, 80, 160, 128);
    const int size = SoftShadowImage::stretchableSize(6, blur);
    const QImage image = SoftShadowImage::render(QSize(size, size), 6, blur, color);
    ASSERT_EQ(image.size(), QSize(size, size));
    const int middle = size / 2;

    EXPECT_NEAR(alphaAt(image, middle, middle), 128, 2);
    EXPECT_LE(alphaAt(image, 0, middle), 4);
    EXPECT_LE(alphaAt(image, 0, 0), 1);
    // The shape's edge lies `blur` pixels in: about half of the colour there.
    EXPECT_NEAR(alphaAt(image, blur, middle), 64, 12);
    // Rising towards the middle, and the same on both sides.
    for (int x = 1; x <= middle; ++x) {
        EXPECT_GE(alphaAt(image, x, middle), alphaAt(image, x - 1, middle)) << x;
        EXPECT_EQ(alphaAt(image, x, middle), alphaAt(image, size - 1 - x, middle)) << x;
    }
    // Premultiplied: the colour channels carry the alpha.
    const QRgb centre = image.pixel(middle, middle);
    EXPECT_NEAR(qBlue(centre), 160 * 128 / 255, 2);
}

TEST(SoftShadowImage, WithoutBlurIsTheCrispRoundedShapeAndAnEmptySizeIsNoPicture)
{
    const QImage crisp = SoftShadowImage::render(QSize(40, 30), 10, 0, Qt::black);
    EXPECT_EQ(alphaAt(crisp, 20, 15), 255);
    EXPECT_EQ(alphaAt(crisp, 20, 0), 255);
    EXPECT_EQ(alphaAt(crisp, 0, 0), 0); // outside the rounded corner

    EXPECT_TRUE(SoftShadowImage::render(QSize(0, 30), 10, 4, Qt::black).isNull());
}

// A shadow in a window drawn by the software renderer tests use, against a white background.
class SoftShadowViewTest : public ::testing::Test
{
protected:
    QImage grab(const QByteArray &shadowProperties)
    {
        QObject *root = m_qml.load("import QtQuick\nimport app\nWindow { width: 400; height: 300;"
                                   " visible: true; color: \"white\"\n SoftShadow { x: 100; y: 100;"
                                   " width: 200; height: 100; " +
                                   shadowProperties + " } }\n");
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (!window || !QTest::qWaitForWindowExposed(window, TestWait::budgetMs()))
            return {};
        return window->grabWindow();
    }

    QmlTestEngine m_qml;
};

int redAt(const QImage &image, int x, int y)
{
    return qRed(image.pixel(x, y));
}

TEST_F(SoftShadowViewTest, ShadesAroundTheShapeAndStretchesItsMiddleOverALargeShape)
{
    const QImage image = grab("radius: 8; blur: 16; color: Qt.rgba(0, 0, 0, 0.5)");
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(redAt(image, 200, 150), 128, 3);              // the middle, stretched
    EXPECT_NEAR(redAt(image, 120, 150), 128, 3);              // inside, beyond the fall-off
    EXPECT_NEAR(redAt(image, 100, 150), 255 - 64, 16);        // the shape's edge
    EXPECT_GT(redAt(image, 90, 150), redAt(image, 100, 150)); // fading outwards
    EXPECT_EQ(redAt(image, 80, 150), 255);                    // beyond the blur
    EXPECT_EQ(redAt(image, 200, 80), 255);
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.warnings().join(u'\n').toStdString();
}

TEST_F(SoftShadowViewTest, OffsetAndSpreadMoveAndGrowTheShape)
{
    const QImage image = grab("blur: 0; spread: 10; offsetX: 30; color: \"black\"");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(redAt(image, 115, 150), 255); // left of the moved shape (100 + 30 - 10)
    EXPECT_EQ(redAt(image, 125, 150), 0);
    EXPECT_EQ(redAt(image, 335, 150), 0); // the right edge moved out to 340
    EXPECT_EQ(redAt(image, 345, 150), 255);
    EXPECT_EQ(redAt(image, 200, 95), 0); // spread above the item
}

TEST_F(SoftShadowViewTest, AClearColourDrawsNothing)
{
    const QImage image = grab("blur: 10; color: \"transparent\"");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(redAt(image, 200, 150), 255);
}

} // namespace
