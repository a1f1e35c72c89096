// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EndCreditDlg.h"

#include "views/CFontScrollView.h"
#include "views/DialogUnits.h"
#include "views/EndCreditImageStatic.h"
#include "views/TextDisplayStatic.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Pellora::Views {

namespace {

// Only marked for translation here; OnInitDialog passes it through tr when the record has no text,
// so the sample credit appears in the user's language.
const char* const kPlaceholder = QT_TRANSLATE_NOOP("Pellora::Views::EndCreditDlg", "STARRING\nAlex Morgan\nSam Rivera");

} // namespace

// The controls are created here but filled only in OnInitDialog, after the caller has set the
// record and the photo path.
EndCreditDlg::EndCreditDlg(QWidget* parent) : PhotoDialog(parent)
{
    setWindowTitle(tr("Add End Credit Text for Photo"));
    BuildControls();
}

void EndCreditDlg::BuildControls()
{
    // Dialog-unit rectangles are scaled by the logical DPI over 96, so at 144 dpi f is 1.5 and
    // every rectangle grows by half.
    const int dpi = logicalDpiX();
    const double f = dpi / 96.0;
    const auto place = [f](QWidget* control, int x, int y, int width, int height) {
        PlaceInDialogUnits(*control, QRect(x, y, width, height), f);
    };
    mPhotoPreview = new EndCreditImageStatic(this);
    place(mPhotoPreview, 115, 7, 69, 63);
    place(new QLabel(tr("Select Your Font"), this), 7, 74, 54, 8);
    place(new QLabel(tr("Add Text Here"), this), 153, 75, 48, 8);
    mTextEdit = new QPlainTextEdit(this);
    mTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(mTextEdit, 153, 87, 149, 83);
    mBoldSwitch = new QCheckBox(tr("Bold"), this);
    place(mBoldSwitch, 155, 175, 29, 10);
    place(new QLabel(tr("Text Preview"), this), 7, 182, 43, 8);
    mTextPreview = new TextDisplayStatic(this);
    place(mTextPreview, 7, 193, 295, 91);
    mOkButton = new QPushButton(tr("OK"), this);
    place(mOkButton, 136, 289, 50, 14);
    mRemoveButton = new QPushButton(tr("Remove"), this);
    place(mRemoveButton, 194, 289, 50, 14);
    mCancelButton = new QPushButton(tr("Cancel"), this);
    place(mCancelButton, 252, 289, 50, 14);
    // Return belongs to the text; no button answers it.
    for (QPushButton* button : {mOkButton, mRemoveButton, mCancelButton}) {
        button->setAutoDefault(false);
    }

    // The font list is placed in pixels, not dialog units.
    mFontView = new CFontScrollView(dpi, this);
    mFontView->setFrameShape(QFrame::StyledPanel);
    // The integer pixel geometry is 10,140 with size 210x140 at 96 dpi; at 192 dpi all four values
    // double, and at other DPIs the division truncates.
    mFontView->setGeometry(dpi * 10 / 96, dpi * 140 / 96, dpi * 210 / 96, dpi * 140 / 96);
    setFixedSize(DialogUnitsToPixels(QRect(0, 0, 309, 310), f).size());

    // The text and the bold switch redraw the preview on each change; font changes reach it
    // through the selection callback set in OnInitDialog.
    connect(mTextEdit, &QPlainTextEdit::textChanged, this, &EndCreditDlg::UpdatePreview);
    connect(mBoldSwitch, &QCheckBox::clicked, this, &EndCreditDlg::UpdatePreview);
    connect(mOkButton, &QPushButton::clicked, this, &EndCreditDlg::OnOK);
    connect(mRemoveButton, &QPushButton::clicked, this, &EndCreditDlg::OnRemove);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void EndCreditDlg::OnInitDialog()
{
    mFontView->OnInitialUpdate();
    // The callback is installed after OnInitialUpdate and before the font is selected. The final
    // UpdatePreview redraws either way, so the preview does not depend on whether selecting fires
    // the callback.
    mFontView->SetSelectionCallback([this] { UpdatePreview(); });
    // An empty font name, which marks a photo without an end credit, starts the list on Arial.
    mFontView->SelectFontByName(mRecord.FontName.empty() ? u"Arial" : mRecord.FontName);
    // Scrolls so that the selected row is at the top: the row height times the row index, e.g.
    // 20-pixel rows and row 7 give 140.
    mFontView->ScrollTo(static_cast<int>(mFontView->RowPixels() * static_cast<float>(mFontView->Selection())));
    mPhotoPreview->SetPhoto(PhotoPath());
    // The edit keeps lines apart by its own line breaks; the record separates them by LF.
    mTextEdit->setPlainText(mRecord.Text.empty() ? tr(kPlaceholder) : QString::fromStdU16String(mRecord.Text));
    mBoldSwitch->setChecked(mRecord.Bold);
    // setChecked does not emit clicked, so without this call the preview would not show the
    // record's bold state.
    UpdatePreview();
}

void EndCreditDlg::UpdatePreview()
{
    // The font, text and bold switch come from the controls on each call, while centring, outline
    // 1 and size 26 are fixed.
    mTextPreview->SetFontName(mFontView->GetSelectedFontName());
    mTextPreview->SetText(mTextEdit->toPlainText().toStdU16String());
    mTextPreview->SetCentred(true);
    mTextPreview->SetOutlineWidth(1.0f);
    mTextPreview->SetFontSize(26.0f);
    mTextPreview->SetBold(mBoldSwitch->isChecked());
    mTextPreview->update();
}

void EndCreditDlg::OnOK()
{
    // Text pasted from elsewhere may carry CR LF line ends; the record keeps LF alone.
    const QString text = mTextEdit->toPlainText().remove(QLatin1Char('\r'));
    // Empty text clears FontName, so the record means no end credit, but the old Text is kept;
    // Bold is saved in both cases.
    if (!text.isEmpty()) {
        mRecord.FontName = mFontView->GetSelectedFontName();
        mRecord.Text = text.toStdU16String();
    } else {
        mRecord.FontName.clear();
    }
    mRecord.Bold = mBoldSwitch->isChecked();
    accept();
}

void EndCreditDlg::OnRemove()
{
    // Only FontName is cleared; Text and Bold stay in the record. Accepting still tells the caller
    // that the record changed, unlike Cancel.
    mRecord.FontName.clear();
    accept();
}

} // namespace Pellora::Views
