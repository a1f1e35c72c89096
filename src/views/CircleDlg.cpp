// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CircleDlg.h"

#include "views/CircleImageStatic.h"
#include "views/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace Pellora::Views {

CircleDlg::CircleDlg(QWidget* parent) : PhotoDialog(parent)
{
    setWindowTitle(tr("Select Circle"));
    BuildControls();
}

void CircleDlg::BuildControls()
{
    // The factor is 1.0 at 96 DPI, and every control's dialog-unit rectangle is scaled by it.
    const double f = logicalDpiX() / 96.0;
    const auto place = [f](QWidget* control, int x, int y, int width, int height) {
        PlaceInDialogUnits(*control, QRect(x, y, width, height), f);
    };
    // For example, x 18 becomes lround(18 × 1.5 × f) = 27 pixels at f 1.0.
    place(new QLabel(tr("Select 1 or 2 spots for expanding circle effect"), this), 18, 18, 159, 8);
    mRemoveAllButton = new QPushButton(tr("Remove All Circles"), this);
    // Every button except OK has auto-default turned off, so Enter presses OK whichever button has
    // focus.
    mRemoveAllButton->setAutoDefault(false);
    place(mRemoveAllButton, 301, 14, 94, 14);
    mPreview = new CircleImageStatic(this);
    place(mPreview, 20, 34, 373, 304);
    mOkButton = new QPushButton(tr("OK"), this);
    mOkButton->setDefault(true);
    place(mOkButton, 287, 348, 50, 14);
    mCancelButton = new QPushButton(tr("Cancel"), this);
    mCancelButton->setAutoDefault(false);
    place(mCancelButton, 347, 348, 50, 14);
    // At f 1.0, 415 × 369 units give 623 × 600 pixels (622.5 and 599.625 rounded). The dialog
    // cannot be resized.
    setFixedSize(DialogUnitsToPixels(QRect(0, 0, 415, 369), f).size());

    // Remove All clears the preview's spots directly. After OnInitDialog the chosen spots live
    // only in the preview.
    connect(mRemoveAllButton, &QPushButton::clicked, mPreview, &CircleImageStatic::RemoveAllSpots);
    connect(mOkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CircleDlg::OnInitDialog()
{
    // The fill colour is set before SetPhoto because SetPhoto letterboxes the photo on the current
    // fill colour.
    mPreview->SetFillColour(QColor::fromRgba(0xFFD3D3D3));
    mPreview->SetPhoto(PhotoPath());
    // ShowPoints converts through the placement that SetPhoto computed, so it has to come after
    // SetPhoto.
    mPreview->ShowPoints(mPoints);
}

} // namespace Pellora::Views
