// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CFontScrollView.h"

#include "views/PixelFont.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace Pellora::Views {

namespace {

// Blue at alpha 128 of 255, laid over the selected row so the row's text still shows through it.
const QColor kSelectionTint(0, 0, 255, 128);

// Makes one FontFace per style the database lists for the family. The size 12 only serves to get a
// QFont whose stretch can be read; an italic style gives Style 1, any other style gives 0.
std::vector<FontFace> ReadFaces(const QString& family)
{
    std::vector<FontFace> faces;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont font = QFontDatabase::font(family, style, 12);
        faces.push_back({style.toStdU16String(), font.stretch(), QFontDatabase::italic(family, style) ? 1 : 0,
            QFontDatabase::weight(family, style)});
    }
    return faces;
}

} // namespace

void SortByFamilyName(FontList& fonts)
{
    // operator< on the u16string names compares code unit by code unit. std::sort is not stable,
    // so two entries with the same FamilyName may end up in either order.
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a->FamilyName < b->FamilyName; });
}

QStringList PlainFamilyNames(const QStringList& families)
{
    QStringList plain;
    for (const QString& family : families) {
        QString name = family;
        // Only names ending in ']' are cut. For "C059 [urw]", lastIndexOf(" [") gives 4 and the
        // name becomes "C059". open > 0 leaves whole a name without " [" (-1) and one that starts
        // with it (0).
        if (name.endsWith(QLatin1Char(']'))) {
            const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
            if (open > 0) {
                name.truncate(open);
            }
        }
        // Keeps the first occurrence only, so "C059 [urw]" followed by "C059 [other]" adds a
        // single "C059". Each check is a linear search of the names kept so far.
        if (!plain.contains(name)) {
            plain << name;
        }
    }
    return plain;
}

FontList ReadInstalledFonts()
{
    FontList fonts;
    for (const QString& family : PlainFamilyNames(QFontDatabase::families())) {
        // Qt picks a foundry for a plain family name itself, as it does for any text drawn in it.
        auto info = std::make_shared<FontInfo>();
        info->FamilyName = family.toStdU16String();
        // A row draws DisplayName in the family it names, so each installed family shows its own
        // name in its own face.
        info->DisplayName = info->FamilyName;
        info->Faces = ReadFaces(family);
        fonts.push_back(std::move(info));
    }
    // The sort happens here only. A list passed to SetFonts is kept in the order given.
    SortByFamilyName(fonts);
    return fonts;
}

CFontScrollView::CFontScrollView(int dpi, QWidget* parent)
    : QAbstractScrollArea(parent), mDpiFactor(static_cast<float>(dpi) / 96.0f)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills every viewport pixel itself, so Qt may skip erasing the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Scrolling only moves where the cached picture is drawn, so a repaint is all a scroll needs;
    // the rows are not drawn again.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
}

void CFontScrollView::SetFonts(FontList fonts)
{
    // Emptying mRows makes the next paint draw the rows of the new list. mFontsGiven stops
    // OnInitialUpdate from reading the installed fonts, even when the given list is empty.
    mFonts = std::move(fonts);
    mFontsGiven = true;
    mRows = {};
}

void CFontScrollView::OnInitialUpdate()
{
    // The installed fonts are read only when no list was given and none is held.
    if (!mFontsGiven && mFonts.empty()) {
        mFonts = ReadInstalledFonts();
        mFontsGiven = true;
    }
    // Each call resets the selection to the first row.
    mSelection = 0;
    mScrollWidth = static_cast<std::int32_t>(180.0f * mDpiFactor);
    // mScrollHeight is set only here, from the list held at this call. For example, 200 fonts at a
    // factor of 1.5 give 20 × 200 × 1.5 = 6000 pixels, and the width is 180 × 1.5 = 270.
    mScrollHeight = static_cast<std::int32_t>(static_cast<float>(mRowHeight * static_cast<int>(mFonts.size())) * mDpiFactor);
    UpdateScrollRange();
    viewport()->update();
}

void CFontScrollView::UpdateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(static_cast<int>(RowPixels()));
    // With a 6000-pixel list and a 400-pixel viewport, the range is 0..5600. A list shorter than
    // the viewport gives a maximum of 0, and the as-needed policy then hides the bar.
    bar->setRange(0, std::max(0, mScrollHeight - viewport()->height()));
}

void CFontScrollView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, so the viewport height read afterwards is the new
    // one.
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

bool CFontScrollView::SelectFontByName(const std::u16string& name)
{
    const auto found =
        std::find_if(mFonts.begin(), mFonts.end(), [&name](const auto& font) { return font->FamilyName == name; });
    if (found == mFonts.end()) {
        return false;
    }
    // The index is the iterator's distance from the start. When several fonts share a name, the
    // earliest one wins.
    mSelection = static_cast<std::int32_t>(found - mFonts.begin());
    viewport()->update();
    return true;
}

std::u16string CFontScrollView::GetSelectedFontName() const
{
    // This range test covers both the -1 "nothing selected" value and an empty list.
    if (mSelection < 0 || mSelection >= static_cast<std::int32_t>(mFonts.size())) {
        return {};
    }
    return mFonts[static_cast<std::size_t>(mSelection)]->FamilyName;
}

void CFontScrollView::ScrollTo(int y)
{
    verticalScrollBar()->setValue(y);
}

void CFontScrollView::DrawRows()
{
    const qreal ratio = devicePixelRatioF();
    // The picture is sized in device pixels, so text stays sharp at high ratios. For example, 270
    // × 6000 at ratio 2 gives a 540 × 12000 image, and setDevicePixelRatio lets the painter keep
    // using logical coordinates.
    mRows = QImage(QSize(mScrollWidth, mScrollHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    mRows.setDevicePixelRatio(ratio);
    mRows.fill(Qt::white);
    QPainter painter(&mRows);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const qreal height = mScrollHeight;
    for (std::size_t i = 0; i < mFonts.size(); ++i) {
        const QString name = QString::fromStdU16String(mFonts[i]->DisplayName);
        // Each name is set in its own family, at TextPixels (15 × factor), with the picture as the
        // paint device.
        painter.setFont(PixelFont(name, TextPixels(), QFont::Normal, mRows));
        // Row i starts at i × RowPixels. The text rectangle reaches down to the picture's bottom,
        // and the text is aligned to its top.
        const qreal top = static_cast<qreal>(i) * RowPixels();
        painter.drawText(QRectF(0, top, mScrollWidth, height - top), Qt::AlignLeft | Qt::AlignTop, name);
    }
    // Counts rebuilds, so RowPaintings shows whether a paint reused the cached picture.
    ++mRowPaintings;
}

void CFontScrollView::paintEvent(QPaintEvent*)
{
    // The rows are redrawn on the first paint and whenever the device pixel ratio changes, for
    // example after a move to another screen. With a scroll height of 0 (no OnInitialUpdate yet,
    // or no fonts) nothing is drawn.
    if (mScrollHeight > 0 && (mRows.isNull() || mRows.devicePixelRatio() != devicePixelRatioF())) {
        DrawRows();
    }
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const int scroll = verticalScrollBar()->value();
    if (!mRows.isNull()) {
        // Drawing at -scroll slides the picture up, so the list point equal to the scroll value
        // lands at the viewport's top.
        painter.drawImage(QPoint(0, -scroll), mRows);
    }
    if (mSelection != -1 && !mFonts.empty()) {
        // The tint is placed in viewport coordinates. With 30-pixel rows, row 3 at scroll 50 is
        // tinted from y 40 down to y 70.
        painter.fillRect(QRectF(0, static_cast<qreal>(mSelection) * RowPixels() - scroll, viewport()->width(), RowPixels()),
            kSelectionTint);
    }
}

void CFontScrollView::ClickAt(QPoint viewportPoint)
{
    // Viewport y plus the scroll value is a position in the list, and dividing by the row height
    // truncates it to a row. For example, scroll 100 and click y 25 give 125 / 30, which is row 4.
    const float y = static_cast<float>(verticalScrollBar()->value() + viewportPoint.y());
    const auto row = static_cast<std::int32_t>(y / RowPixels());
    // A click outside the list's rows selects row 0. The callback runs even when the selection did
    // not change.
    mSelection = row < 0 || row >= static_cast<std::int32_t>(mFonts.size()) ? 0 : row;
    if (mSelectionCallback) {
        mSelectionCallback();
    }
    viewport()->update();
}

void CFontScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    // The selection changes on release of the left button. The base class still receives every
    // release.
    if (event->button() == Qt::LeftButton) {
        ClickAt(event->position().toPoint());
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace Pellora::Views
