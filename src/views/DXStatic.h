// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace Pellora::Views {

// The preview area: paints the picture the preview engine presented last, in the shape of the video
// the show will be exported as, as large as fits and centred (the rest dark grey); while nothing
// plays, that shape is a black field on the grey.
class DXStatic : public QWidget {
    Q_OBJECT

public:
    explicit DXStatic(QWidget* parent = nullptr);

    // Keeps a copy: the engine's picture is valid only during its present callback.
    void SetPicture(const QImage& picture);
    // Back to the grey fill (after Stop).
    void ClearPicture();
    const QImage& Picture() const { return mPicture; }
    // Pictures received since construction; the tests watch frames arrive.
    std::int64_t PicturesReceived() const { return mPicturesReceived; }
    // The shape of the exported video (any size of it); an empty size fills the whole area.
    void SetFrameShape(QSize shape);
    QSize FrameShape() const { return mFrameShape; }
    // The render size for the engine in device pixels: the frame shape, as large as fits.
    QSize PixelSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintFocusFrame(QPainter& painter) const;
    // Where a picture of this size is painted: as large as fits, centred.
    QRectF Target(QSizeF picture) const;
    QImage mPicture;
    QSize mFrameShape{1280, 720};
    std::int64_t mPicturesReceived = 0;
};

} // namespace Pellora::Views
