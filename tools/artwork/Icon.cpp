// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icon.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

namespace Artwork {

namespace {

constexpr int kSide = 256;

// Draws one framed photo rotated by angle degrees about a point 10 pixels below the canvas centre;
// save and restore keep the rotation from reaching the next photo.
void DrawPhoto(QPainter& painter, qreal angle, QColor sky, QColor ground)
{
    painter.save();
    painter.translate(kSide / 2.0, kSide / 2.0 + 10);
    painter.rotate(angle);
    const QRectF frame(-70, -52, 140, 104);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow, offset 3 right and 4 down, is painted first so that the white card covers all
    // but its lower right edges.
    painter.drawRoundedRect(frame.translated(3, 4), 4, 4);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frame, 4, 4);
    // An 8-pixel white border frames the picture, whose sky gradient lightens towards the top.
    const QRectF picture = frame.adjusted(8, 8, -8, -8);
    QLinearGradient light(picture.topLeft(), picture.bottomLeft());
    light.setColorAt(0, sky.lighter(130));
    light.setColorAt(1, sky);
    painter.fillRect(picture, light);
    // The hills rise from the bottom left through two curves to the right edge and close along the
    // bottom, filling the lower part of the picture.
    QPainterPath hills;
    hills.moveTo(picture.left(), picture.bottom());
    hills.lineTo(picture.left(), picture.center().y() + 10);
    hills.quadTo(picture.center().x() - 20, picture.top() + 20, picture.center().x() + 10, picture.center().y() + 8);
    hills.quadTo(picture.right() - 20, picture.center().y(), picture.right(), picture.center().y() + 14);
    hills.lineTo(picture.right(), picture.bottom());
    hills.closeSubpath();
    painter.fillPath(hills, ground);
    painter.restore();
}

// Draws the icon on a kSide x kSide canvas; every size and the vector form come from this one drawing.
void PaintIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, kSide);
    face.setColorAt(0, QColor(0, 150, 215));
    face.setColorAt(1, QColor(0, 100, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(8, 8, kSide - 16, kSide - 16), 44, 44);
    // Later photos cover earlier ones, so the blue one at -3 degrees ends up in front, under the
    // play sign.
    DrawPhoto(painter, -16, QColor(250, 170, 60), QColor(150, 70, 40));
    DrawPhoto(painter, 9, QColor(120, 200, 120), QColor(40, 110, 60));
    DrawPhoto(painter, -3, QColor(110, 180, 240), QColor(30, 90, 150));
    QPainterPath play;
    // The triangle's centroid lies about 2.7 pixels left of this point, so the shift of 4 brings
    // it near the front photo's centre.
    const QPointF centre(kSide / 2.0 + 4, kSide / 2.0 + 10);
    play.moveTo(centre + QPointF(-16, -22));
    play.lineTo(centre + QPointF(24, 0));
    play.lineTo(centre + QPointF(-16, 22));
    play.closeSubpath();
    painter.setBrush(QColor(255, 255, 255, 230));
    // Stroking in the fill colour with round joins widens the triangle by 3 pixels each side and
    // rounds its corners.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(play);
}

} // namespace

QImage ProgramIcon(int side)
{
    // A new QImage holds undefined pixels, so it is cleared to transparent before painting.
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // Scales the 256-unit drawing to the requested side, e.g. by 0.25 for a 64-pixel icon.
    painter.scale(static_cast<qreal>(side) / kSide, static_cast<qreal>(side) / kSide);
    PaintIcon(painter);
    return icon;
}

QByteArray ProgramIconSvg()
{
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    // Size and view box are both kSide, so the SVG's coordinates match the raster drawing one to
    // one.
    generator.setSize(QSize(kSide, kSide));
    generator.setViewBox(QRect(0, 0, kSide, kSide));
    generator.setTitle(QStringLiteral("Pellora"));
    {
        QPainter painter(&generator);
        PaintIcon(painter);
    }
    return svg.data();
}

} // namespace Artwork
