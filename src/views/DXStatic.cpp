// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DXStatic.h"

#include <QPainter>

namespace Pellora::Views {

namespace {

// The dark grey painted wherever the picture or the idle frame does not cover the widget.
const QColor kIdleFill = QColor::fromRgba(0xFF303030);
const QColor kIdleFrame = QColor::fromRgba(0xFF000000);

} // namespace

DXStatic::DXStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The 320 × 180 minimum has the same 16:9 shape as the default 1280 × 720 frame.
    setMinimumSize(320, 180);
    // Clicked or tabbed into, it takes the keys (Space plays and pauses); a dotted frame shows it.
    setFocusPolicy(Qt::StrongFocus);
}

void DXStatic::focusInEvent(QFocusEvent* event)
{
    // Repaints so the focus frame appears.
    update();
    QWidget::focusInEvent(event);
}

void DXStatic::focusOutEvent(QFocusEvent* event)
{
    // Repaints so the focus frame is removed.
    update();
    QWidget::focusOutEvent(event);
}

void DXStatic::PaintFocusFrame(QPainter& painter) const
{
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The 1.5 offsets put the 1-pixel line on pixel centres, one pixel inside the edge.
        painter.drawRect(QRectF(1.5, 1.5, width() - 3, height() - 3));
    }
}

void DXStatic::SetPicture(const QImage& picture)
{
    // copy() makes a deep copy, so the picture outlives the caller's buffer.
    mPicture = picture.copy();
    ++mPicturesReceived;
    update();
}

void DXStatic::ClearPicture()
{
    mPicture = {};
    update();
}

void DXStatic::SetFrameShape(QSize shape)
{
    mFrameShape = shape;
    update();
}

QSize DXStatic::PixelSize() const
{
    const QSize area = size() * devicePixelRatioF();
    // For example, an 800 × 450 widget at ratio 2 is 1600 × 900 device pixels, and a 1280 × 720
    // shape scales to 1600 × 900.
    return mFrameShape.isEmpty() ? area : mFrameShape.scaled(area, Qt::KeepAspectRatio);
}

QRectF DXStatic::Target(QSizeF picture) const
{
    // Works in logical pixels. For example, a 1280 × 720 picture in an 800 × 600 widget is shown
    // at 800 × 450, starting at y 75.
    const QSizeF shown = picture.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0), shown};
}

void DXStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mPicture.isNull()) {
        painter.fillRect(rect(), kIdleFill);
        if (!mFrameShape.isEmpty()) {
            // While idle, the black frame marks where the exported video's shape will appear.
            painter.fillRect(Target(QSizeF(mFrameShape)), kIdleFrame);
        }
        PaintFocusFrame(painter);
        return;
    }
    // After a resize during playback the picture keeps its shape; the rest stays grey.
    const QRectF target = Target(QSizeF(mPicture.size()));
    // The grey is painted only when the picture leaves part of the widget uncovered.
    if (target.toRect() != rect()) {
        painter.fillRect(rect(), kIdleFill);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, mPicture);
    PaintFocusFrame(painter);
}

} // namespace Pellora::Views
