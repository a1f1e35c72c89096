// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EndCreditImageStatic.h"

#include <QPainter>

namespace Pellora::Views {

EndCreditImageStatic::EndCreditImageStatic(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle before drawing, so Qt does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EndCreditImageStatic::SetPhoto(const std::u16string& path)
{
    // The picture is built for the control's size at this moment; a later resize does not rebuild
    // it.
    LetterboxedPicture picture = MakeLetterboxedPicture(size(), devicePixelRatioF(), path, mFillColour);
    mPicture = std::move(picture.Picture);
    mPlacement = picture.Placement;
    update();
}

void EndCreditImageStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), mFillColour);
    painter.drawImage(QPoint(0, 0), mPicture);
}

} // namespace Pellora::Views
