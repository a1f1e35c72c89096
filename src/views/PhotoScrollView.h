// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>

#include <algorithm>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace Pellora::Views {

// Moves the items whose ids are listed to stand, in their present order, before the item that
// stood at index (index == size: to the end). Used for the photo list and for the strip's cells
// alike, so both always hold the same order.
template <typename Item, typename IdOf>
void MoveItems(std::vector<Item>& items, const std::vector<std::int32_t>& ids, std::size_t index, IdOf idOf)
{
    const auto listed = [&](const Item& item) { return std::find(ids.begin(), ids.end(), idOf(item)) != ids.end(); };
    std::vector<Item> moved;
    std::vector<Item> rest;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (listed(items[i])) {
            moved.push_back(std::move(items[i]));
        } else {
            insertAt += i < index ? 1 : 0;
            rest.push_back(std::move(items[i]));
        }
    }
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(moved.begin()),
        std::make_move_iterator(moved.end()));
    items = std::move(rest);
}

// One photo's square in the strip.
struct Cell {
    std::int32_t Id = 0; // equals PhotoInfo.Id
    std::u16string ThumbnailPath;
    QImage NormalBitmap;   // made on first draw
    QImage SelectedBitmap; // made on first draw
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Selected = false;
    std::int32_t CircleCount = 0;
    bool HasEndCredit = false;
    std::int32_t ImageLeft = 0;
    std::int32_t ImageTop = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::u16string PhotoPath;
    bool Missing = false; // the photo's file was not found when the show opened; drawn as a placeholder
};

// How the strip reaches the main window's photo list; the strip keeps no photo data of its own.
struct PhotoListCallbacks {
    std::function<void(std::int32_t id)> deleteById;
    std::function<std::u16string(std::int32_t id)> pathById;
    std::function<const CirclesInfo&(const std::u16string& path)> circlesByPath;
    std::function<void(const std::u16string& path, const CirclesInfo& circles)> setCircles;
    std::function<EndCreditInfo(const std::u16string& path)> endCreditByPath;
    std::function<void(const EndCreditInfo& credit)> setEndCredit;
    std::function<const PhotoInfo&(const std::u16string& path)> photoByPath;
};

// The horizontal strip of photo thumbnails: one square cell per photo in show order, a selection,
// the Delete key and a context menu, and markers for circle centres and end credits.
class PhotoScrollView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Cells are 100 x dpi / 96 pixels square.
    explicit PhotoScrollView(int dpi, QWidget* parent = nullptr);

    void SetCallbacks(PhotoListCallbacks callbacks) { mCallbacks = std::move(callbacks); }
    void AddCell(std::int32_t id, const std::u16string& thumbnailPath, const std::u16string& photoPath,
        bool missing = false);
    // Drops every cell without reporting removals: the window is about to add the show's cells anew.
    void ClearCells();
    // Reports the removal through the delete callback, then drops the cell and renumbers the rest.
    void RemoveCell(std::int32_t id);
    void RemoveAllCells();

    // The context menu's commands; the main window's buttons call the same.
    void DeleteSelectedImage();
    // Deletes every selected photo; more than one only after the user confirms.
    void DeleteSelection();
    void AddExpandCircleEffect();
    void AddEndCreditText();

    const std::vector<std::shared_ptr<Cell>>& Cells() const { return mCells; }
    // Empty when nothing was selected (a click outside every cell keeps the previous one).
    const std::shared_ptr<Cell>& SelectedCell() const { return mSelected; }
    int CellSize() const { return mCellSize; }
    // Selects the cell under a point of the viewport.
    void SelectAt(QPoint viewportPoint);
    // Ctrl-click: adds or takes away the cell under the point; Shift-click: selects the run of cells
    // from the last one clicked to it.
    void ToggleAt(QPoint viewportPoint);
    void ExtendTo(QPoint viewportPoint);
    // The ids of the selected cells in show order.
    std::vector<std::int32_t> SelectedIds() const;
    // Moves the cells with these ids before the cell at index, as MoveItems does.
    void MoveCells(const std::vector<std::int32_t>& ids, std::size_t index);
    // Where a drop at a point of the viewport puts photos: the index of the cell they go before.
    std::size_t DropIndexAt(QPoint viewportPoint) const;
    // The mime type of photos dragged inside the strip: their ids, as text, comma-separated.
    static QString PhotoIdsMimeType();
    // The picture of the whole strip as drawn, for tests and screenshots.
    QImage RenderStrip();

    QSize sizeHint() const override;

signals:
    // The strip changed the show: photos deleted, circles or an end credit set.
    void PhotosChanged();
    // Photos dragged inside the strip and dropped before the cell at index.
    void MoveRequested(const std::vector<std::int32_t>& ids, std::size_t index);
    // Files or folders dropped from outside before the cell at index.
    void FilesDropped(const QStringList& paths, std::size_t index);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Renumber();
    void UpdateScrollRange();
    void DrawStrip(QPainter& painter);
    void DrawCell(QPainter& painter, Cell& cell);
    void RefreshMarkers(Cell& cell) const;
    bool HasSelection() const;
    void SelectOnly(const std::shared_ptr<Cell>& cell);
    void MoveSelectionBy(int step);
    void StartDrag();
    std::shared_ptr<Cell> CellAt(QPoint viewportPoint) const;

    std::vector<std::shared_ptr<Cell>> mCells;
    std::shared_ptr<Cell> mSelected;
    int mCellSize;
    PhotoListCallbacks mCallbacks;
    QPoint mPressPoint;           // viewport point of the last left press, where a drag starts
    bool mPressOnSelection = false;
    int mDropMarker = -1;         // index a drag in progress would drop at; -1 when none
};

// Builds the two cell pictures and the thumbnail's place inside the cell.
void PrepareCellBitmaps(Cell& cell);

} // namespace Pellora::Views
