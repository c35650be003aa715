/*
 * Paints a soft shadow as a nine-patch, a small rendered picture whose middle stretches to the
 * size needed. Setters and size changes only request a repaint; updatePaintNode() then derives the
 * shape, picture and borders from the members. The node remembers what its texture shows, so a
 * repaint with the same picture renders nothing anew.
 */
#include "core/widgets/soft_shadow.h"

#include "core/widgets/soft_shadow_image.h"

#include <QQuickWindow>
#include <QSGNinePatchNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What the shadow's picture is made from; a new picture only when this changes.
struct ShadowPicture
{
    QSize size;
    qreal cornerRadius = 0;
    int blur = 0;
    QRgb color = 0;

    bool operator==(const ShadowPicture &) const = default;
};

// The shadow's patch (which owns the texture of its picture) and what that picture shows.
class ShadowNode : public QSGNode
{
public:
    explicit ShadowNode(QSGNinePatchNode *patch)
        : patch(patch)
    {
        appendChildNode(patch);
    }

    QSGNinePatchNode *patch;
    std::optional<ShadowPicture> picture;
};

// Along one side: the picture's length, and the border it keeps unstretched.
struct SideFit
{
    int length = 0;
    int border = 0;
};

// With stretchable 41 and border 20, a length of 100.2 gives {41, 20}, while 30.5 gives {31, 0}.
SideFit fitSide(qreal boundsLength, int stretchable, int border)
{
    const int needed = int(std::ceil(boundsLength));
    if (needed > stretchable)
        return {stretchable, border};
    return {needed, 0}; // small enough to draw whole
}

} // namespace

SoftShadow::SoftShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

// Returns whether the value changed, so that setters signal only real changes.
template <typename Value>
bool SoftShadow::assign(Value &member, const Value &value)
{
    if (member == value)
        return false;
    member = value;
    update();
    return true;
}

QSGNode *SoftShadow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<ShadowNode *>(oldNode);
    const QRectF shape = QRectF(m_offsetX, m_offsetY, width(), height())
                             .adjusted(-m_spread, -m_spread, m_spread, m_spread);
    // A negative spread can use up the shape: width 10 with spread -5 leaves 0. After the null
    // return, a later call builds a new node.
    if (!shape.isValid() || m_color.alpha() == 0 || !window()) {
        delete node;
        return nullptr;
    }
    const int blurPixels = std::max(0, int(std::lround(m_blur)));
    // Radius 20 plus spread 4 on a shape 30 high is capped at 15. The upper limit is positive
    // because invalid shapes have already returned.
    const qreal cornerRadius =
        std::clamp<qreal>(m_radius + m_spread, 0, std::min(shape.width(), shape.height()) / 2);
    const QRectF bounds = shape.adjusted(-blurPixels, -blurPixels, blurPixels, blurPixels);
    const int stretchable = SoftShadowImage::stretchableSize(cornerRadius, blurPixels);
    const int border = SoftShadowImage::border(cornerRadius, blurPixels);
    const SideFit across = fitSide(bounds.width(), stretchable, border);
    const SideFit down = fitSide(bounds.height(), stretchable, border);
    const ShadowPicture picture{QSize(across.length, down.length), cornerRadius, blurPixels,
                                m_color.rgba()};

    if (!node)
        node = new ShadowNode(window()->createNinePatchNode());
    // A new node holds no picture, which compares unequal, so its texture is set on the first
    // pass.
    if (node->picture != picture) {
        node->patch->setTexture(window()->createTextureFromImage(
            SoftShadowImage::render(picture.size, cornerRadius, blurPixels, m_color)));
        node->picture = picture;
    }
    node->patch->setBounds(bounds);
    // The picture is sized in item units, so its borders count one to one.
    node->patch->setDevicePixelRatio(1);
    node->patch->setPadding(across.border, down.border, across.border, down.border);
    node->patch->update();
    return node;
}

void SoftShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moving the item changes nothing in its own coordinates, so only a new size needs a repaint.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SoftShadow::setRadius(qreal radius)
{
    if (assign(m_radius, radius))
        emit radiusChanged();
}

void SoftShadow::setColor(const QColor &color)
{
    if (assign(m_color, color))
        emit colorChanged();
}

void SoftShadow::setBlur(qreal blur)
{
    if (assign(m_blur, blur))
        emit blurChanged();
}

// Spread alters the corner radius as well as the shape.
void SoftShadow::setSpread(qreal spread)
{
    if (assign(m_spread, spread))
        emit spreadChanged();
}

// An offset only shifts the bounds, so the repaint keeps its texture.
void SoftShadow::setOffsetX(qreal offsetX)
{
    if (assign(m_offsetX, offsetX))
        emit offsetXChanged();
}

void SoftShadow::setOffsetY(qreal offsetY)
{
    if (assign(m_offsetY, offsetY))
        emit offsetYChanged();
}

