// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PhotoScrollView.h"

#include "project/Paths.h"
#include "views/CircleDlg.h"
#include "views/CircleImageStatic.h"
#include "views/EndCreditDlg.h"
#include "views/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace Pellora::Views {

namespace {

const QColor kSelectedTint = QColor::fromRgba(0x780D92FF);
const QColor kBelowStrip = QColor::fromRgba(0xFF808080);
const QColor kCircleMarker = QColor::fromRgba(0xFF0000FF);
const QColor kEndCreditMarker = QColor::fromRgba(0xFFFF4500);
const QColor kDropMarker = QColor::fromRgba(0xFFFF8C00);
const QColor kMissingFill = QColor::fromRgba(0xFFE4E4E4);
const QColor kMissingInk = QColor::fromRgba(0xFFB00020);
// Marked with the same context that tr uses in this class, so tr(kNoSelection) later finds the
// translation.
const char* const kNoSelection = QT_TRANSLATE_NOOP("Pellora::Views::PhotoScrollView", "No photo is selected.\nPlease select a photo first.");

// A photo whose file is gone: a grey card with a broken frame and the word, so that it reads as
// "not there" at a glance; the tooltip names the path.
void DrawMissingPlaceholder(QPainter& painter, const Cell& cell)
{
    // The card is inset 4 pixels from the cell and the dashed frame 2 more; the text's pixel size
    // is a height of 8 or more, at least 10, so a 100-pixel cell gets 12.
    const QRect card(4, 4, cell.Width - 8, cell.Height - 8);
    painter.fillRect(card, kMissingFill);
    painter.setPen(QPen(kMissingInk, 2, Qt::DashLine));
    painter.drawRect(card.adjusted(2, 2, -2, -2));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(10, cell.Height / 8));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(card, Qt::AlignCenter | Qt::TextWordWrap, PhotoScrollView::tr("Missing"));
}

QImage CellPicture(const Cell& cell, const QImage& thumbnail, bool selected)
{
    // Each cell picture is built on white; a missing photo takes its placeholder even if a
    // thumbnail exists, and the selected version lays the tint over the whole picture, markers
    // excluded, since those are drawn later in DrawCell.
    QImage picture(cell.Width, cell.Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cell.Missing) {
        DrawMissingPlaceholder(painter, cell);
    } else if (!thumbnail.isNull()) {
        painter.drawImage(QRect(cell.ImageLeft, cell.ImageTop, cell.ImageWidth, cell.ImageHeight), thumbnail);
    }
    if (selected) {
        painter.fillRect(picture.rect(), kSelectedTint);
    }
    return picture;
}

} // namespace

void PrepareCellBitmaps(Cell& cell)
{
    QImage thumbnail;
    // Missing photos are not loaded, so their thumbnail stays null and they take the full-frame
    // branch below.
    if (!cell.ThumbnailPath.empty() && !cell.Missing) {
        thumbnail.load(QString::fromStdU16String(cell.ThumbnailPath));
    }
    const int w = thumbnail.width();
    const int h = thumbnail.height();
    // A portrait thumbnail fills the height and is centred across: 60 x 120 in a 100 cell gives l
    // = 50, left 26, width 48, top 1 and height 98. The 1-pixel inset on every side leaves a white
    // frame.
    if (w > 0 && h > 0 && w < h) {
        const int l = cell.Height * w / h;
        cell.ImageLeft = (cell.Width - l) / 2 + 1;
        cell.ImageTop = 1;
        cell.ImageWidth = l - 2;
        cell.ImageHeight = cell.Height - 2;
    } else if (w > 0 && h > 0) {
        const int l = cell.Width * h / w;
        cell.ImageLeft = 1;
        cell.ImageTop = (cell.Height - l) / 2 + 1;
        cell.ImageWidth = cell.Width - 2;
        cell.ImageHeight = l - 2;
    } else {
        // A thumbnail that cannot be loaded leaves the cell blank; markers sit in its frame.
        cell.ImageLeft = 1;
        cell.ImageTop = 1;
        cell.ImageWidth = cell.Width - 2;
        cell.ImageHeight = cell.Height - 2;
    }
    // Both pictures are made here together, so DrawCell can switch between them on selection
    // without reloading the thumbnail.
    cell.NormalBitmap = CellPicture(cell, thumbnail, false);
    cell.SelectedBitmap = CellPicture(cell, thumbnail, true);
}

// Cells are square and scale with dpi: 144 dpi gives 150-pixel cells and a 37-pixel scroll step.
// Only horizontal scrolling exists; the viewport accepts drops too, since drag events arrive
// there.
PhotoScrollView::PhotoScrollView(int dpi, QWidget* parent)
    : QAbstractScrollArea(parent), mCellSize(100 * dpi / 96)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setAccessibleName(tr("Photos"));
    horizontalScrollBar()->setSingleStep(mCellSize / 4);
    // The strip is drawn from the scroll bar's value in paintEvent, so every change of value has
    // to repaint the viewport.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
}

QSize PhotoScrollView::sizeHint() const
{
    // Six cells wide; the height is one cell plus the 4-pixel gap above the grey fill that
    // paintEvent draws, plus the scroll bar.
    return {mCellSize * 6, mCellSize + 4 + horizontalScrollBar()->sizeHint().height()};
}

void PhotoScrollView::AddCell(
    std::int32_t id, const std::u16string& thumbnailPath, const std::u16string& photoPath, bool missing)
{
    auto cell = std::make_shared<Cell>();
    cell->Id = id;
    cell->ThumbnailPath = thumbnailPath;
    cell->PhotoPath = photoPath;
    cell->Missing = missing;
    // Renumber below sets Column again from the vector order, so this first value only matches it.
    cell->Column = static_cast<std::int32_t>(mCells.size());
    cell->Width = mCellSize;
    cell->Height = mCellSize;
    mCells.push_back(std::move(cell));
    Renumber();
}

void PhotoScrollView::RemoveCell(std::int32_t id)
{
    // The callback is told before the cell is erased; the selection is dropped only if it was this
    // cell.
    if (mCallbacks.deleteById) {
        mCallbacks.deleteById(id);
    }
    std::erase_if(mCells, [id](const std::shared_ptr<Cell>& cell) { return cell->Id == id; });
    if (mSelected && mSelected->Id == id) {
        mSelected.reset();
    }
    Renumber();
}

void PhotoScrollView::ClearCells()
{
    // Unlike RemoveAllCells, this neither calls deleteById nor emits PhotosChanged.
    mCells.clear();
    mSelected.reset();
    Renumber();
}

void PhotoScrollView::RemoveAllCells()
{
    for (const auto& cell : mCells) {
        if (mCallbacks.deleteById) {
            mCallbacks.deleteById(cell->Id);
        }
    }
    mCells.clear();
    mSelected.reset();
    Renumber();
    emit PhotosChanged();
}

void PhotoScrollView::Renumber()
{
    // Every cell's Column equals its index and Row stays 0, which is what CellAt, DrawCell and
    // DropIndexAt rely on to turn positions into cells.
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        mCells[i]->Column = static_cast<std::int32_t>(i);
        mCells[i]->Row = 0;
    }
    UpdateScrollRange();
    viewport()->update();
}

void PhotoScrollView::UpdateScrollRange()
{
    // The scroll range is how far the strip overhangs the viewport: 10 cells of 100 in a 600-wide
    // viewport scroll from 0 to 400; a shorter strip gives a range of 0.
    const int stripWidth = mCellSize * static_cast<int>(mCells.size());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, stripWidth - viewport()->width()));
}

void PhotoScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport's width, so it is recomputed after each resize.
    UpdateScrollRange();
}

bool PhotoScrollView::HasSelection() const
{
    // Tests the kept cell, not the marks: after a click outside every cell this is still true.
    return mSelected != nullptr;
}

std::shared_ptr<Cell> PhotoScrollView::CellAt(QPoint viewportPoint) const
{
    // Viewport points are shifted by the scroll value into strip coordinates: with the bar at 250,
    // a point at x = 30 is strip x 280, column 2 of 100-pixel cells.
    const QPoint point = viewportPoint + QPoint(horizontalScrollBar()->value(), 0);
    for (const auto& cell : mCells) {
        if (QRect(cell->Column * cell->Width, cell->Row * cell->Height, cell->Width, cell->Height).contains(point)) {
            return cell;
        }
    }
    return nullptr;
}

bool PhotoScrollView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Returning true below consumes every tooltip event, including those over empty space,
        // where any shown tip is hidden.
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::shared_ptr<Cell> cell = CellAt(help->pos());
        if (!cell) {
            QToolTip::hideText();
        } else {
            const QString path = QString::fromStdU16String(cell->PhotoPath);
            QToolTip::showText(help->globalPos(), cell->Missing ? tr("Missing: %1").arg(path) : path, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PhotoScrollView::SelectOnly(const std::shared_ptr<Cell>& selected)
{
    for (const auto& cell : mCells) {
        // Marks exactly one cell, or none when selected is null; a null selected leaves mSelected
        // as it was.
        cell->Selected = cell == selected;
    }
    if (selected) {
        mSelected = selected;
        const int left = selected->Column * mCellSize;
        QScrollBar* bar = horizontalScrollBar();
        // Scrolls only when the cell is not wholly visible, and then puts its right side at the
        // viewport's right edge, not below 0: 100 cells, a 600 viewport and column 7 give a value
        // of 200.
        if (left < bar->value() || left + mCellSize > bar->value() + viewport()->width()) {
            bar->setValue(std::min(left, std::max(0, left + mCellSize - viewport()->width())));
        }
    }
    viewport()->update();
}

void PhotoScrollView::SelectAt(QPoint viewportPoint)
{
    // A click outside every cell clears the marks but keeps the last selected cell for the commands.
    SelectOnly(CellAt(viewportPoint));
}

void PhotoScrollView::ToggleAt(QPoint viewportPoint)
{
    if (const std::shared_ptr<Cell> cell = CellAt(viewportPoint)) {
        // A cell toggled off stays in mSelected, so it can remain the anchor for Shift-clicks and
        // the target of the single-photo commands.
        cell->Selected = !cell->Selected;
        if (cell->Selected) {
            mSelected = cell;
        }
        viewport()->update();
    }
}

void PhotoScrollView::ExtendTo(QPoint viewportPoint)
{
    const std::shared_ptr<Cell> cell = CellAt(viewportPoint);
    if (!cell || !mSelected) {
        SelectAt(viewportPoint);
        return;
    }
    // Marks the run between the anchor and the clicked cell in either direction; mSelected is
    // unchanged, so anchor 2 then Shift-clicks on 5 and 0 mark 2..5 and then 0..2.
    const auto [first, last] = std::minmax(cell->Column, mSelected->Column);
    for (const auto& other : mCells) {
        other->Selected = other->Column >= first && other->Column <= last;
    }
    viewport()->update();
}

std::vector<std::int32_t> PhotoScrollView::SelectedIds() const
{
    std::vector<std::int32_t> ids;
    // Walks mCells, so the ids come out in strip order whatever order they were marked in.
    for (const auto& cell : mCells) {
        if (cell->Selected) {
            ids.push_back(cell->Id);
        }
    }
    return ids;
}

void PhotoScrollView::MoveSelectionBy(int step)
{
    if (mCells.empty()) {
        return;
    }
    // With no kept cell, a forward step starts from just before the first cell and a backward one
    // from just after the last, so Right selects the first photo and Left the last.
    const int from = mSelected ? mSelected->Column : (step > 0 ? -1 : static_cast<int>(mCells.size()));
    // Large steps are clamped to the ends: Home from column 3 of 10 gives 3 - 10 = -7, clamped to
    // 0.
    const int to = std::clamp(from + step, 0, static_cast<int>(mCells.size()) - 1);
    SelectOnly(mCells[static_cast<std::size_t>(to)]);
}

void PhotoScrollView::MoveCells(const std::vector<std::int32_t>& ids, std::size_t index)
{
    // Ids not present are ignored by MoveItems; Renumber then makes columns follow the new order.
    MoveItems(mCells, ids, index, [](const std::shared_ptr<Cell>& cell) { return cell->Id; });
    Renumber();
}

std::size_t PhotoScrollView::DropIndexAt(QPoint viewportPoint) const
{
    // Adding half a cell rounds to the nearest gap between cells: with 100-pixel cells and no
    // scroll, x = 130 gives 1 and x = 160 gives 2. The result is clamped to 0..size, size meaning
    // after the last cell.
    const int x = viewportPoint.x() + horizontalScrollBar()->value() + mCellSize / 2;
    return static_cast<std::size_t>(std::clamp(x / mCellSize, 0, static_cast<int>(mCells.size())));
}

QString PhotoScrollView::PhotoIdsMimeType()
{
    return QStringLiteral("application/x-pellora-photo-ids");
}

void PhotoScrollView::DeleteSelectedImage()
{
    if (mSelected) {
        const std::int32_t id = mSelected->Id;
        // The kept cell is released before RemoveCell so the cell object is not held by mSelected
        // while being erased.
        mSelected.reset();
        RemoveCell(id);
        emit PhotosChanged();
    }
}

void PhotoScrollView::DeleteSelection()
{
    const std::vector<std::int32_t> ids = SelectedIds();
    // Zero or one marked cells delete the kept cell with no question; with none marked that is the
    // cell kept by a click outside every cell.
    if (ids.size() <= 1) {
        DeleteSelectedImage();
        return;
    }
    const QMessageBox::StandardButton answer = AskQuestion(this,
        tr("Delete the %1 selected photos from the show?").arg(ids.size()), tr("Delete Photos"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return;
    }
    // Each RemoveCell calls deleteById and renumbers, one photo at a time.
    for (const std::int32_t id : ids) {
        RemoveCell(id);
    }
    mSelected.reset();
    emit PhotosChanged();
}

void PhotoScrollView::AddExpandCircleEffect()
{
    if (!HasSelection()) {
        ShowMessage(this, tr(kNoSelection), tr("Error"), QMessageBox::Information);
        return;
    }
    // Without the callbacks, the command does nothing and shows no message.
    if (!mCallbacks.pathById || !mCallbacks.circlesByPath || !mCallbacks.setCircles) {
        return;
    }
    const std::shared_ptr<Cell> cell = mSelected;
    // The record is copied out of the reference the callback returns, so it can be edited before
    // being stored back with setCircles.
    CirclesInfo circles = mCallbacks.circlesByPath(cell->PhotoPath);
    CircleDlg dialog(this);
    dialog.SetPhotoPath(mCallbacks.pathById(cell->Id));
    dialog.SetPoints(circles.Points);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    circles.Points.clear();
    // The old points are replaced by the preview's spots, each turned into a circle point through
    // the preview's placement of the photo in the control.
    for (const QPoint spot : dialog.Preview()->Spots()) {
        circles.Points.push_back(SpotToCirclePoint(spot, dialog.Preview()->Placement()));
    }
    circles.ImagePath = cell->PhotoPath;
    // Set at once for the repaint below; RefreshMarkers recounts it from the photo list at each
    // draw.
    cell->CircleCount = static_cast<std::int32_t>(circles.Points.size());
    mCallbacks.setCircles(cell->PhotoPath, circles);
    viewport()->update();
    emit PhotosChanged();
}

void PhotoScrollView::AddEndCreditText()
{
    if (!HasSelection()) {
        ShowMessage(this, tr(kNoSelection), tr("Error"), QMessageBox::Information);
        return;
    }
    if (!mCallbacks.pathById || !mCallbacks.endCreditByPath || !mCallbacks.setEndCredit) {
        return;
    }
    const std::u16string photoPath = mCallbacks.pathById(mSelected->Id);
    // The record the callback gives is a value, so editing it here changes nothing until
    // setEndCredit is called.
    EndCreditInfo credit = mCallbacks.endCreditByPath(photoPath);
    // A photo added in this session has no record yet; the stored one must name its photo.
    credit.ImagePath = photoPath;
    EndCreditDlg dialog(this);
    // Only an accepted dialog's record is stored; cancelling leaves the photo list untouched.
    dialog.SetPhotoPath(photoPath);
    dialog.SetRecord(credit);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    mCallbacks.setEndCredit(dialog.Record());
    viewport()->update();
    emit PhotosChanged();
}

void PhotoScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        const std::shared_ptr<Cell> cell = CellAt(point);
        mPressPoint = point;
        // Remembered for mouseReleaseEvent: a press on an already marked cell keeps the whole
        // selection until the release shows no drag happened.
        mPressOnSelection = cell && cell->Selected;
        if (event->modifiers() & Qt::ControlModifier) {
            ToggleAt(point);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            ExtendTo(point);
        } else if (!mPressOnSelection) {
            // A press on a selected photo may start dragging the whole selection, so it keeps it.
            SelectAt(point);
        } else {
            // The pressed cell becomes the kept one, for the drag picture and the single-photo
            // commands, without changing any mark.
            mSelected = cell;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PhotoScrollView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A drag starts only with the left button held, something marked, the pointer moved at least
    // the platform's drag distance, and the press made on a marked cell.
    if ((event->buttons() & Qt::LeftButton) && !SelectedIds().empty() &&
        (point - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        if (CellAt(mPressPoint) && CellAt(mPressPoint)->Selected) {
            StartDrag();
            return;
        }
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PhotoScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    // A plain click on a photo of a larger selection, without dragging, selects that photo alone.
    if (event->button() == Qt::LeftButton && mPressOnSelection && event->modifiers() == Qt::NoModifier) {
        SelectAt(event->position().toPoint());
    }
    // Cleared on every release so the next press starts fresh.
    mPressOnSelection = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PhotoScrollView::StartDrag()
{
    // The ids are sent as comma-separated text, for example "3,7,12", which dropEvent splits back
    // into numbers.
    QStringList ids;
    for (const std::int32_t id : SelectedIds()) {
        ids << QString::number(id);
    }
    auto* photos = new QMimeData;
    photos->setData(PhotoIdsMimeType(), ids.join(QLatin1Char(',')).toLatin1());
    auto* drag = new QDrag(this);
    drag->setMimeData(photos);
    // The drag picture is the kept cell's normal picture at three quarters of a cell, keeping its
    // aspect ratio.
    if (mSelected && !mSelected->NormalBitmap.isNull()) {
        drag->setPixmap(QPixmap::fromImage(mSelected->NormalBitmap.scaled(
            mCellSize * 3 / 4, mCellSize * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Cleared before the drag runs so the release that ends a drag does not collapse the selection
    // to one cell.
    mPressOnSelection = false;
    drag->exec(Qt::MoveAction);
}

namespace {

bool CarriesPhotos(const QMimeData* data)
{
    // Accepts either the strip's own id list or any URLs; which kind of file the URLs name is not
    // checked here.
    return data->hasFormat(PhotoScrollView::PhotoIdsMimeType()) || data->hasUrls();
}

} // namespace

void PhotoScrollView::dragEnterEvent(QDragEnterEvent* event)
{
    if (CarriesPhotos(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void PhotoScrollView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CarriesPhotos(event->mimeData())) {
        return;
    }
    const int index = static_cast<int>(DropIndexAt(event->position().toPoint()));
    // Repaints only when the drop position moves to another gap, not on every pointer move.
    if (index != mDropMarker) {
        mDropMarker = index;
        viewport()->update();
    }
    event->acceptProposedAction();
}

void PhotoScrollView::dragLeaveEvent(QDragLeaveEvent*)
{
    // Removes the drop bar once the drag leaves the view.
    mDropMarker = -1;
    viewport()->update();
}

void PhotoScrollView::dropEvent(QDropEvent* event)
{
    mDropMarker = -1;
    viewport()->update();
    const QMimeData* dropped = event->mimeData();
    // The strip does not reorder or add anything itself here; it reports the ids or paths and the
    // gap for a receiver of its signals to act on.
    const std::size_t index = DropIndexAt(event->position().toPoint());
    if (dropped->hasFormat(PhotoIdsMimeType())) {
        std::vector<std::int32_t> ids;
        // Pieces that are not numbers are skipped, so a malformed list moves only the ids that
        // parse.
        for (const QByteArray& id : dropped->data(PhotoIdsMimeType()).split(',')) {
            bool number = false;
            const int value = id.toInt(&number);
            if (number) {
                ids.push_back(value);
            }
        }
        event->acceptProposedAction();
        emit MoveRequested(ids, index);
        return;
    }
    QStringList paths;
    for (const QUrl& url : dropped->urls()) {
        // Non-local URLs are dropped; if none are local, the event is not accepted and nothing is
        // emitted.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(paths, index);
    }
}

void PhotoScrollView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteSelection();
        return;
    case Qt::Key_Left:
        MoveSelectionBy(-1);
        return;
    case Qt::Key_Right:
        MoveSelectionBy(1);
        return;
    case Qt::Key_Home:
        // Home and End step by the cell count, which the clamp in MoveSelectionBy turns into the
        // first or last cell.
        MoveSelectionBy(-static_cast<int>(mCells.size()));
        return;
    case Qt::Key_End:
        MoveSelectionBy(static_cast<int>(mCells.size()));
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PhotoScrollView::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a mouse-opened menu changes the selection; a keyboard-opened one acts on what is
    // already selected.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // viewport coordinates, as for every mouse event here; a selection clicked into stays whole
        const std::shared_ptr<Cell> cell = CellAt(event->pos());
        if (cell && cell->Selected) {
            mSelected = cell;
        } else {
            SelectAt(event->pos());
        }
    }
    QMenu menu(this);
    // The menu's Delete goes through DeleteSelection, so a multiple selection is confirmed before
    // deletion.
    menu.addAction(tr("Delete Image"), this, &PhotoScrollView::DeleteSelection);
    menu.addAction(tr("Delete All Images"), this, &PhotoScrollView::RemoveAllCells);
    menu.addAction(tr("Add Expand Circle Effect"), this, &PhotoScrollView::AddExpandCircleEffect);
    menu.addAction(tr("Add End Credit Text"), this, &PhotoScrollView::AddEndCreditText);
    menu.exec(event->globalPos());
}

void PhotoScrollView::RefreshMarkers(Cell& cell) const
{
    if (!mCallbacks.photoByPath) {
        return;
    }
    // Markers are recomputed from the photo list at each draw: the circle count from the stored
    // points, and an end credit is counted as present when its font name is set.
    const PhotoInfo& photo = mCallbacks.photoByPath(cell.PhotoPath);
    cell.CircleCount = static_cast<std::int32_t>(photo.Circles.Points.size());
    cell.HasEndCredit = !photo.EndCredit.FontName.empty();
}

void PhotoScrollView::DrawCell(QPainter& painter, Cell& cell)
{
    if (cell.NormalBitmap.isNull()) {
        // Pictures are built lazily on first draw and then reused.
        PrepareCellBitmaps(cell);
    }
    const int x = cell.Column * cell.Width;
    const int y = cell.Row * cell.Height;
    painter.drawImage(QPoint(x, y), cell.Selected ? cell.SelectedBitmap : cell.NormalBitmap);
    // Markers sit 15 pixels above the image's bottom: up to two red rings from its left, 15 apart,
    // whatever the circle count, and one orange disc with an E at its right.
    const int markerY = y + cell.ImageTop + cell.ImageHeight - 15;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCircleMarker, 2));
    for (int i = 0; i < std::min(cell.CircleCount, 2); ++i) {
        painter.drawEllipse(QRect(x + cell.ImageLeft + 3 + 15 * i, markerY, 12, 12));
    }
    if (cell.HasEndCredit) {
        const int markerX = x + cell.ImageLeft + cell.ImageWidth - 15;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEndCreditMarker);
        painter.drawEllipse(QRect(markerX, markerY, 12, 12));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(markerX + 1, markerY, 12, 12), Qt::AlignCenter, QStringLiteral("E"));
    }
}

void PhotoScrollView::DrawStrip(QPainter& painter)
{
    const int stripWidth = mCellSize * static_cast<int>(mCells.size());
    // Paints only the strip's width; the rest of the viewport is filled by paintEvent.
    painter.fillRect(QRect(0, 0, stripWidth, mCellSize), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& cell : mCells) {
        RefreshMarkers(*cell);
        if (cell != mSelected) {
            DrawCell(painter, *cell);
        }
    }
    // The kept cell is drawn after all the others, so its picture and markers lie over anything
    // its neighbours painted.
    const auto selected = std::find(mCells.begin(), mCells.end(), mSelected);
    if (selected != mCells.end()) {
        DrawCell(painter, **selected);
    }
}

QImage PhotoScrollView::RenderStrip()
{
    // At least 1 pixel wide, so an empty strip still gives a non-null image of one cell's height.
    QImage strip(std::max(1, mCellSize * static_cast<int>(mCells.size())), mCellSize, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    DrawStrip(painter);
    return strip;
}

void PhotoScrollView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int scroll = horizontalScrollBar()->value();
    const int stripWidth = mCellSize * static_cast<int>(mCells.size());
    painter.fillRect(viewport()->rect(), Qt::white);
    // The grey fill starts 4 pixels below the cells and spans the viewport or the strip, whichever
    // is wider.
    painter.fillRect(QRect(0, mCellSize + 4, std::max(viewport()->width(), stripWidth), viewport()->height()),
        kBelowStrip);
    // Shifting by the scroll value lets DrawStrip and the drop bar work in strip coordinates, the
    // same ones CellAt uses.
    painter.translate(-scroll, 0);
    DrawStrip(painter);
    if (mDropMarker >= 0) {
        // Where the dragged photos will go: a bar between two cells.
        painter.fillRect(QRect(mDropMarker * mCellSize - 2, 0, 4, mCellSize), kDropMarker);
    }
}

} // namespace Pellora::Views
