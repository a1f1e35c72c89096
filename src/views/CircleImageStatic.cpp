// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CircleImageStatic.h"

#include <QMouseEvent>
#include <QPainter>

namespace Pellora::Views {

QPoint CirclePointToSpot(const CirclePoint& point, const PhotoPlacement& placement)
{
    // The stored values are fractions of the photo's longer side. For a wider photo the width
    // fills the control and the bars lie above and below, so only y is shifted. For example, Width
    // 600, Y 50 and point (0.5, 0.25) give (300, 200).
    if (placement.Wider) {
        const auto side = static_cast<float>(placement.Width);
        return {static_cast<int>(side * point.X), static_cast<int>(side * point.Y + static_cast<float>(placement.Y))};
    }
    // For a photo that is not wider, the height fills the control and the bars lie left and right,
    // so only x is shifted by placement.X.
    const auto side = static_cast<float>(placement.Height);
    return {static_cast<int>(side * point.X + static_cast<float>(placement.X)), static_cast<int>(side * point.Y)};
}

CirclePoint SpotToCirclePoint(QPoint spot, const PhotoPlacement& placement)
{
    // Only a control of no size has a photo of no size; its spots mean nothing.
    if (placement.Width <= 0 || placement.Height <= 0) {
        return {};
    }
    // This reverses CirclePointToSpot. With Width 600 and Y 50, the spot (300, 200) gives back
    // (0.5, 0.25). Because the forward conversion truncates to whole pixels, a round trip can
    // differ by less than one pixel.
    if (placement.Wider) {
        const auto side = static_cast<float>(placement.Width);
        return {static_cast<float>(spot.x()) / side, static_cast<float>(spot.y() - placement.Y) / side};
    }
    const auto side = static_cast<float>(placement.Height);
    return {static_cast<float>(spot.x() - placement.X) / side, static_cast<float>(spot.y()) / side};
}

CircleImageStatic::CircleImageStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CircleImageStatic::SetPhoto(const std::u16string& path)
{
    // The photo is fitted to the widget's size and pixel ratio at the time of this call. A later
    // resize keeps the old picture and placement.
    LetterboxedPicture picture = MakeLetterboxedPicture(size(), devicePixelRatioF(), path, mFillColour);
    mPicture = std::move(picture.Picture);
    mPlacement = picture.Placement;
    update();
}

void CircleImageStatic::ShowPoints(const std::vector<CirclePoint>& points)
{
    // The spots are replaced, not added to.
    mSpotCount = 0;
    for (const CirclePoint& point : points) {
        // Stops at mMaximumSpots, which matches the two-element array.
        if (mSpotCount >= mMaximumSpots) {
            break;
        }
        mSpots[static_cast<std::size_t>(mSpotCount)] = CirclePointToSpot(point, mPlacement);
        ++mSpotCount;
    }
    update();
}

void CircleImageStatic::RemoveAllSpots()
{
    mSpotCount = 0;
    update();
}

std::vector<QPoint> CircleImageStatic::Spots() const
{
    // Only the first mSpotCount entries are returned. Spots that were removed stay in the array
    // but are never shown.
    return {mSpots.begin(), mSpots.begin() + mSpotCount};
}

bool CircleImageStatic::OnPhoto(QPoint point) const
{
    const PhotoPlacement& p = mPlacement;
    // Tests only the axis that crosses the bars, with both ends included. For a wider photo any x
    // counts as long as y is within Y..Y+Height.
    return p.Wider ? p.Y <= point.y() && point.y() <= p.Y + p.Height : p.X <= point.x() && point.x() <= p.X + p.Width;
}

void CircleImageStatic::DrawRing(QPainter& painter, QPoint centre, QColor colour) const
{
    painter.setPen(QPen(colour, 3.0));
    painter.drawEllipse(centre, mRingRadius, mRingRadius);
}

void CircleImageStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The fill comes first because the widget is marked as painting opaquely and the picture may
    // not cover it.
    painter.fillRect(rect(), mFillColour);
    painter.drawImage(QPoint(0, 0), mPicture);
    painter.setBrush(Qt::NoBrush);
    for (const QPoint& spot : Spots()) {
        DrawRing(painter, spot, mSpotColour);
    }
    // (0, 0) stands for "no hover", so no hover ring is drawn at that exact point.
    if (mHover != QPoint(0, 0) && OnPhoto(mHover)) {
        DrawRing(painter, mHover, mHoverColour);
    }
}

void CircleImageStatic::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves arrive even with no button held, and the ring follows the
    // pointer.
    mHover = event->position().toPoint();
    update();
    QWidget::mouseMoveEvent(event);
}

void CircleImageStatic::leaveEvent(QEvent* event)
{
    // Resets to the "no hover" marker, which removes the hover ring.
    mHover = QPoint(0, 0);
    update();
    QWidget::leaveEvent(event);
}

void CircleImageStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // A click without a move before it (keyboard-driven pointer, tests) still counts where it lands.
    mHover = event->position().toPoint();
    // A spot is added only on a left release on the photo while fewer than two spots exist.
    // Further clicks do nothing until Remove All.
    if (event->button() == Qt::LeftButton && mSpotCount < mMaximumSpots && OnPhoto(mHover)) {
        mSpots[static_cast<std::size_t>(mSpotCount)] = mHover;
        ++mSpotCount;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace Pellora::Views
