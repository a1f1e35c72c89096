// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StaticButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Pellora::Views {

// Draws a picture button from one of three cached images, picked by state: disabled first, then
// hover, then normal. Face() rebuilds an image only when it is missing or no longer matches the
// widget's size or pixel ratio. Changes it cannot see, kind and DPI, go through DropFaces().
// PaintFace() fills the background, draws the rounded face outlined in the glyph colour and hands
// a centred glyph square to PaintGlyph(), which picks the shape by kind. Mouse and key events only
// move the hover and press flags, repaint, and reach the action through Fire().
StaticButton::StaticButton(QWidget* parent) : QWidget(parent)
{
    // Every paint covers the whole widget with an opaque face image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Focus comes from both Tab and clicks, and keyPressEvent needs it for Space and Enter.
    setFocusPolicy(Qt::StrongFocus);
}

void StaticButton::SetDpi(float dpi)
{
    // At 144 DPI the factor is 1.5, so an outline of 3 becomes 4.5 and a corner radius of 10
    // becomes 15, truncated to whole pixels.
    const float factor = dpi / 96.0f;
    mDpi = dpi;
    mOutlineWidth *= factor;
    mCornerRadius = static_cast<int>(factor * static_cast<float>(mCornerRadius));
    // Face() compares only size and pixel ratio, so faces drawn with the old outline and radius
    // must be dropped here.
    DropFaces();
    update();
}

void StaticButton::SetKind(int kind)
{
    mKind = kind;
    DropFaces();
    update();
}

void StaticButton::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!enabled) {
        // leaveEvent ignores a disabled button, so hover is cleared here; otherwise it would still
        // be set after re-enabling.
        mHover = false;
    }
    update();
}

float StaticButton::GlyphSide() const
{
    // At the 60×50 size hint and a scale of 1, the smaller side is 50, so the glyph is 50 − 22 =
    // 28 normally and 50 − 20 = 30 under the mouse.
    const float glyphSize = static_cast<float>(std::min(width(), height())) - mScale * (mHover ? 20.0f : 22.0f);
    return mScale * glyphSize;
}

void StaticButton::DropFaces()
{
    mNormalFace = {};
    mDisabledFace = {};
    mHoverFace = {};
}

const QImage& StaticButton::Face()
{
    const qreal ratio = devicePixelRatioF();
    // A cached face is rebuilt when it is null, when the widget was resized, or when the widget is
    // on a screen with another pixel ratio.
    const auto stale = [&](const QImage& face) {
        return face.isNull() || face.deviceIndependentSize().toSize() != size() || face.devicePixelRatio() != ratio;
    };
    if (!mEnabled) {
        if (stale(mDisabledFace)) {
            mDisabledFace = PaintFace(mDisabledGlyphColor, false);
        }
        return mDisabledFace;
    }
    if (mHover) {
        if (stale(mHoverFace)) {
            mHoverFace = PaintFace(mHoverGlyphColor, true);
        }
        return mHoverFace;
    }
    if (stale(mNormalFace)) {
        mNormalFace = PaintFace(mNormalGlyphColor, false);
    }
    return mNormalFace;
}

QImage StaticButton::PaintFace(QColor glyph, bool smooth) const
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels. Setting its ratio lets the painter below keep working
    // in widget coordinates.
    QImage face(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(ratio);
    // Filling first also covers the corners outside the rounded rectangle, as the opaque paint
    // attribute requires.
    face.fill(mBackgroundColor);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    const QRectF rounded(2, 2, width() - 4, height() - 4);
    painter.setPen(QPen(glyph, mOutlineWidth));
    painter.setBrush(mFaceColor);
    painter.drawRoundedRect(rounded, mCornerRadius, mCornerRadius);
    PaintGlyph(painter, glyph);
    return face;
}

void StaticButton::PaintGlyph(QPainter& painter, QColor glyph) const
{
    const float side = GlyphSide();
    const int s = static_cast<int>(side);
    // Centring for 60×50 with s = 28: x0 = (60 − 28) / 2 = 16 and y0 = (50 − 28) / 2 = 11.
    const int x0 = (static_cast<int>(mScale * static_cast<float>(width())) - s) / 2;
    const int y0 = (static_cast<int>(mScale * static_cast<float>(height())) - s) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyph);
    switch (mKind) {
    case Play: {
        const qreal left = x0 + 0.067 * s;
        const qreal top = y0 - 1;
        QPainterPath triangle;
        triangle.moveTo(left, top);
        triangle.lineTo(left + 0.866 * s, top + s / 2.0);
        triangle.lineTo(left, top + s);
        triangle.closeSubpath();
        // A round-joined outline rounds the corners by about half its width.
        const qreal corner = 3.0 * mScale * mDpi / 96.0;
        painter.setPen(QPen(glyph, std::max(1.0, corner), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(triangle);
        break;
    }
    case Stop:
        painter.drawRect(QRectF(x0, y0, s, s));
        break;
    case Pause: {
        // With s = 28 each bar is 12 wide. The first starts at x0 and the second at x0 + 18, which
        // leaves a 6-pixel gap.
        const qreal barWidth = s / 2.0 - 2.0 * mScale;
        painter.drawRect(QRectF(x0, y0, barWidth, s));
        painter.drawRect(QRectF(x0 + s / 2.0 + 4.0 * mScale, y0, barWidth, s));
        break;
    }
    // Every kind other than Play, Stop and Pause draws the film strip, including values outside
    // the enum.
    default:
        PaintFilmStrip(painter, QRectF(x0, y0, s, s), glyph);
        break;
    }
}

void StaticButton::PaintFilmStrip(QPainter& painter, QRectF square, QColor glyph) const
{
    const qreal s = square.width();
    painter.drawRect(square);
    painter.setBrush(mFaceColor);
    const qreal frameWidth = std::round(0.5 * s);
    const qreal centreHeight = 0.41666666 * s;
    const qreal gap = 0.16666667 * s;
    const qreal frameLeft = square.left() + (s - frameWidth) / 2.0;
    // The stack of half frame, frame and half frame with two gaps is 14/12 of s tall, so it starts
    // s/12 above the square and ends s/12 below it. Outside the square the face-coloured frames
    // fall on the face itself, so only the parts inside stand out against the glyph colour.
    const qreal stackTop = square.top() + (s - (2.0 * centreHeight + 2.0 * gap)) / 2.0;
    const qreal radius = mLabelCornerRadius * mScale;
    const qreal heights[] = {centreHeight / 2.0, centreHeight, centreHeight / 2.0};
    qreal y = stackTop;
    for (const qreal h : heights) {
        painter.drawRoundedRect(QRectF(frameLeft, y, frameWidth, h), radius, radius);
        y += h + gap;
    }
    const qreal hole = 0.11111111 * s;
    const qreal inset = 0.055555556 * s;
    // With s = 36 the holes are 4 wide with an inset of 2. Their tops are at 2, 8, 14, 20, 26 and
    // 32, so the last hole ends at 36. The right column mirrors the left.
    for (int i = 0; i < 6; ++i) {
        const qreal top = square.top() + inset + i * (hole + inset);
        painter.drawRect(QRectF(square.left() + inset, top, hole, hole));
        painter.drawRect(QRectF(square.right() - inset - hole, top, hole, hole));
    }
    painter.setBrush(glyph);
}

void StaticButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), Face());
    if (hasFocus()) {
        // The faces are cached without it, so the focus mark is drawn over whichever face shows.
        painter.setPen(QPen(mFaceColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Half-pixel offsets put the 1-pixel dotted line on whole pixels along the edge.
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
}

void StaticButton::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void StaticButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void StaticButton::enterEvent(QEnterEvent*)
{
    if (mEnabled && !mHover) {
        mHover = true;
        update();
    }
}

void StaticButton::leaveEvent(QEvent*)
{
    if (mEnabled) {
        mHover = false;
        update();
    }
}

void StaticButton::Fire()
{
    if (mEnabled && mAction) {
        mAction();
    }
}

void StaticButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mPressed = true;
    }
    QWidget::mousePressEvent(event);
}

void StaticButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Moving off the button before letting go is how a press is taken back.
    const bool over = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && mPressed && mEnabled && over) {
        // Hover is cleared before the action runs, so the normal face shows until the mouse enters
        // again.
        mHover = false;
        update();
        Fire();
    }
    // A left release anywhere disarms the press, so a later release over the button without a new
    // press does not fire.
    if (event->button() == Qt::LeftButton) {
        mPressed = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void StaticButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Auto-repeat is ignored, so holding a key fires once. Accepting the event keeps the key from
    // reaching the parent.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        Fire();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Pellora::Views
