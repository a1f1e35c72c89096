// SPDX-License-Identifier: GPL-3.0-or-later
// Shows as files: New, Open, Save and Save As, the recent list, the title, the question about
// unsaved changes, the undo history and the recovery file.
#include "app/desktop/CPelloraDlg.h"

#include "app/desktop/ShowChange.h"
#include "app/services/DataFolder.h"
#include "project/Paths.h"
#include "views/MessageBox.h"
#include "views/PhotoScrollView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>

namespace Pellora::Desktop {

namespace {

// Appended by SaveShowAs when the chosen name has no suffix.
const QString kShowSuffix = QStringLiteral("pellora");

QString DataFile(const QString& name)
{
    return QString::fromStdU16String(GetDataFolder()) + QLatin1Char('/') + name;
}

bool IsFile(const QString& path)
{
    return IsExistingFile(path.toStdU16String());
}

} // namespace

// Both recovery names are fixed in the data folder, so there is one recovery file for the whole
// program.
QString CPelloraDlg::RecoveryPath()
{
    return DataFile(QStringLiteral("recovery.pellora"));
}

QString CPelloraDlg::RecoveryShowPath()
{
    return DataFile(QStringLiteral("recovery-show.txt"));
}

// The result of PanelToSettings is ignored; the panel's current state is returned in its ForShow
// form.
ProjectSettings CPelloraDlg::ShowToHandOver()
{
    ProjectSettings show;
    PanelToSettings(show);
    return show.ForShow();
}

std::filesystem::path CPelloraDlg::ShowFile() const
{
    return ToPath(mShowPath.isEmpty() ? ProjectPath() : mShowPath.toStdU16String());
}

// The snapshot is taken last, after the panel is built, because the first NoteChange compares
// against it.
void CPelloraDlg::SetUpShowEditing(QVBoxLayout* layout)
{
    BuildMenuBar(layout);
    WatchPanelChanges(this);
    mRecoveryTimer.setSingleShot(true);
    mRecoveryTimer.setInterval(1000);
    connect(&mRecoveryTimer, &QTimer::timeout, this, &CPelloraDlg::WriteRecovery);
    // The clean state of the history drives the "*" in the title.
    connect(&mUndoStack, &QUndoStack::cleanChanged, this, &CPelloraDlg::UpdateTitle);
    connect(mPhotoView, &Views::PhotoScrollView::PhotosChanged, this, [this] { NoteChange(); });
    connect(mPhotoView, &Views::PhotoScrollView::MoveRequested, this, &CPelloraDlg::MovePhotos);
    connect(mPhotoView, &Views::PhotoScrollView::FilesDropped, this, &CPelloraDlg::DropFiles);
    mShown = ShowSnapshot();
}

void CPelloraDlg::BuildMenuBar(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(tr("&New Show"), QKeySequence::New, this, &CPelloraDlg::NewShow);
    file->addAction(tr("&Open Show..."), QKeySequence::Open, this, &CPelloraDlg::BrowseShowToOpen);
    mRecentMenu = file->addMenu(tr("Open &Recent"));
    file->addSeparator();
    file->addAction(tr("&Save Show"), QKeySequence::Save, this, [this] { SaveShow(); });
    file->addAction(tr("Save Show &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
        [this] { BrowseShowToSave(); });
    QMenu* edit = bar->addMenu(tr("&Edit"));
    QAction* undo = mUndoStack.createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = mUndoStack.createRedoAction(this, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    layout->setMenuBar(bar);
    RebuildRecentMenu();
}

void CPelloraDlg::RebuildRecentMenu()
{
    mRecentMenu->clear();
    for (const QString& path : mRecent.Paths()) {
        // Each entry opens its own path and shows the full path as a tooltip. The menu is disabled
        // while the list is empty.
        mRecentMenu->addAction(QFileInfo(path).fileName(), this, [this, path] { OpenShowFile(path); })->setToolTip(path);
    }
    mRecentMenu->setEnabled(!mRecent.Paths().isEmpty());
}

// Line edits get ids in findChildren order, so the third edit found is field 2. Combo boxes and
// check boxes pass -1, making each of their changes a step of its own. The search is recursive
// from the given widget.
void CPelloraDlg::WatchPanelChanges(QWidget* panel)
{
    // Every field of the panel is watched, so that a field added to it is part of the history too.
    int field = 0;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, this, [this, id = field++] { NoteChange(id); });
    }
    for (QComboBox* list : panel->findChildren<QComboBox*>()) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { NoteChange(); });
    }
    for (QCheckBox* box : panel->findChildren<QCheckBox*>()) {
        connect(box, &QCheckBox::toggled, this, [this] { NoteChange(); });
    }
}

ProjectSettings CPelloraDlg::ShowSnapshot()
{
    ProjectSettings show;
    PanelToSettings(show);
    // The preview's size follows the window: resizing it is no edit of the show.
    show.m_ScreenWidth = 0;
    show.m_ScreenHeight = 0;
    return show;
}

// Ignored while the panel is being filled, and when nothing differs from mShown.
void CPelloraDlg::NoteChange(int field)
{
    if (mRestoring) {
        return;
    }
    ProjectSettings now = ShowSnapshot();
    if (now == mShown) {
        return;
    }
    mUndoStack.push(new ShowChange(*this, mShown, now, field));
    mShown = std::move(now);
    // Started only when idle, so a burst of typing writes the recovery file 1 s after its first
    // change instead of being postponed by each key.
    if (!mRecoveryTimer.isActive()) {
        mRecoveryTimer.start();
    }
}

// Records one step from the state before to mShown as ApplyShow leaves it, only when the two
// differ; the recovery timer is restarted.
void CPelloraDlg::ReplaceShow(const ProjectSettings& show)
{
    const ProjectSettings before = mShown;
    ApplyShow(show);
    if (!(mShown == before)) {
        mUndoStack.push(new ShowChange(*this, before, mShown, -1));
        mRecoveryTimer.start();
    }
}

void CPelloraDlg::UpdateTitle()
{
    const QString product = QStringLiteral("Pellora Beta");
    if (mShowPath.isEmpty()) {
        // The show without a file is kept in project.txt whenever the window closes, as it always was.
        setWindowTitle(product);
        return;
    }
    const QString marker = mUndoStack.isClean() ? QString() : QStringLiteral("*");
    // For example "Trip.pellora* – Pellora Beta" while there are unsaved changes.
    setWindowTitle(QStringLiteral("%1%2 \u2013 %3").arg(QFileInfo(mShowPath).fileName(), marker, product));
}

bool CPelloraDlg::LoadShow(const QString& path)
{
    // An empty path means the data folder's project file.
    const std::u16string file = path.isEmpty() ? ProjectPath() : path.toStdU16String();
    if (path.isEmpty() && !IsExistingFile(file)) {
        // No show was kept yet: the panel's defaults are the show.
        mShowPath.clear();
        mUndoStack.clear();
        UpdateTitle();
        return true;
    }
    ProjectSettings show;
    // Keep leaves entries whose files are gone in the show; ReportMissingFiles counts them
    // afterwards.
    const ProjectLoadResult result = show.TryLoad(file, MissingFiles::Keep);
    if (result != ProjectLoadResult::Loaded) {
        // An unreadable project file goes to KeepUnreadableProject; a named file is dropped from
        // the recent list and its error is shown.
        if (path.isEmpty()) {
            KeepUnreadableProject();
        } else {
            mRecent.Remove(path);
            RebuildRecentMenu();
            Views::ShowMessage(this,
                tr("The show %1 cannot be opened: %2.").arg(path, QString::fromStdString(DescribeLoadResult(result))),
                tr("Open Show"), QMessageBox::Warning);
        }
        return false;
    }
    // The duration is at least 20 s, so a stored 5 loads as 20.
    show.m_Duration = std::max<std::uint32_t>(show.m_Duration, 20);
    ApplyShow(show);
    mShowPath = path;
    mUndoStack.clear();
    // A freshly loaded show starts with an empty history marked clean.
    mUndoStack.setClean();
    UpdateTitle();
    ReportMissingFiles(show);
    if (!path.isEmpty()) {
        mRecent.Add(path);
        RebuildRecentMenu();
    }
    return true;
}

void CPelloraDlg::ReportMissingFiles(const ProjectSettings& show)
{
    // Photos, the background and the music count when their path is set but no file exists there;
    // empty paths never count. Two gone photos and a gone MP3 give "3 files".
    const auto missing = [](const std::u16string& path) { return !path.empty() && !IsExistingFile(path); };
    const auto photos = std::count_if(show.m_OrigImages.begin(), show.m_OrigImages.end(), missing);
    const qsizetype count = photos + (missing(show.m_OrigBackgroundImage) ? 1 : 0) + (missing(show.m_MP3) ? 1 : 0);
    if (count == 1) {
        ShowWarnings({tr("1 file of this show cannot be found; it stays in the show and is left out of the preview "
                         "and the video until it is back.")});
    } else if (count > 1) {
        ShowWarnings({tr("%1 files of this show cannot be found; they stay in the show and are left out of the "
                         "preview and the video until they are back.")
                .arg(count)});
    }
}

// An untitled show is at risk only when it is being replaced and has photos; a named show is at
// risk whenever its history is not clean.
bool CPelloraDlg::MayLeaveShow(bool replacingUntitled)
{
    const bool untitled = mShowPath.isEmpty();
    const bool atRisk = untitled ? replacingUntitled && !mPhotoList.empty() : !mUndoStack.isClean();
    if (!atRisk) {
        return true;
    }
    const QString name = untitled ? tr("the show without a name") : QFileInfo(mShowPath).fileName();
    const QMessageBox::StandardButton answer = Views::AskQuestion(this,
        tr("Save the changes to %1 before going on?").arg(name), QStringLiteral("Pellora Beta"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        // For an untitled show SaveShow opens Save As; cancelling that returns false, so the user
        // stays.
        return SaveShow();
    }
    return answer == QMessageBox::Discard;
}

void CPelloraDlg::KeepUntitledShow()
{
    // The show without a file of its own is never asked about: it is kept, as closing keeps it.
    if (mShowPath.isEmpty() && !SaveProjectFromPanel()) {
        Views::ShowMessage(this, QStringLiteral("The project could not be saved in %1.").arg(QString::fromStdU16String(ProjectPath())),
            QStringLiteral("Error"), QMessageBox::Critical);
    }
}

// The panel is refilled with mRestoring set, so its change signals record no steps. The snapshot
// is taken only after that. The history and the recovery file are then reset.
void CPelloraDlg::NewShow()
{
    if (!MayLeaveShow(true)) {
        return;
    }
    mRestoring = true;
    ApplyPanelDefaults();
    mPhotoList.clear();
    mPhotoView->ClearCells();
    mRestoring = false;
    mShown = ShowSnapshot();
    mShowPath.clear();
    mUndoStack.clear();
    mUndoStack.setClean();
    UpdateTitle();
    RemoveRecovery();
}

bool CPelloraDlg::OpenShowFile(const QString& path)
{
    // Passing false: an untitled show is never asked about here; KeepUntitledShow writes it to the
    // project file instead.
    if (!MayLeaveShow(false)) {
        return false;
    }
    KeepUntitledShow();
    const QString file = QFileInfo(path).absoluteFilePath();
    // The data folder's own project file is the show without a name, whichever way it is opened.
    const bool untitled = QFileInfo(file) == QFileInfo(QString::fromStdU16String(ProjectPath()));
    if (!LoadShow(untitled ? QString() : file)) {
        return false;
    }
    // The recovery file is removed only after a successful load.
    RemoveRecovery();
    return true;
}

bool CPelloraDlg::WriteShowFile(const QString& path)
{
    ProjectSettings show;
    // The whole panel is written, including the screen size that snapshots zero out.
    PanelToSettings(show);
    if (!show.Save(path.toStdU16String())) {
        Views::ShowMessage(this, tr("The show could not be saved as %1.").arg(path), tr("Save Show"),
            QMessageBox::Critical);
        return false;
    }
    return true;
}

bool CPelloraDlg::SaveShow()
{
    if (mShowPath.isEmpty()) {
        return BrowseShowToSave();
    }
    if (!WriteShowFile(mShowPath)) {
        return false;
    }
    // setClean triggers UpdateTitle through cleanChanged.
    mUndoStack.setClean();
    mRecent.Add(mShowPath);
    RebuildRecentMenu();
    RemoveRecovery();
    return true;
}

bool CPelloraDlg::SaveShowAs(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    // "Trip" becomes "Trip.pellora", but "Trip.v2" keeps its own suffix.
    if (QFileInfo(file).suffix().isEmpty()) {
        file += QLatin1Char('.') + kShowSuffix;
    }
    if (!WriteShowFile(file)) {
        return false;
    }
    mShowPath = file;
    mUndoStack.setClean();
    // Called directly because the name changes even when the clean state does not.
    UpdateTitle();
    mRecent.Add(file);
    RebuildRecentMenu();
    RemoveRecovery();
    return true;
}

void CPelloraDlg::BrowseShowToOpen()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Show"), QString(), tr("Pellora shows (*.pellora);;Project files (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        OpenShowFile(path);
    }
}

bool CPelloraDlg::BrowseShowToSave()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Show As"),
        mShowPath.isEmpty() ? tr("My Show.pellora") : mShowPath, tr("Pellora shows (*.pellora)"));
    return !path.isEmpty() && SaveShowAs(path);
}

void CPelloraDlg::OpenFromOutside(const QString& path)
{
    showNormal();
    raise();
    activateWindow();
    // An export or a photo dialog in progress is not pulled from under the user.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
        ShowWarnings({tr("%1 was not opened while a dialog is open; open it again once the dialog is closed.")
                .arg(QFileInfo(path).fileName())});
        return;
    }
    OpenShowFile(path);
}

// --- recovery -------------------------------------------------------------------------------

void CPelloraDlg::WriteRecovery()
{
    mRecoveryTimer.stop();
    // A clean history needs no recovery, so the file is removed instead. The first file holds the
    // show's path in UTF-8, which is empty for the untitled show.
    if (mUndoStack.isClean()) {
        RemoveRecovery();
        return;
    }
    MakeDataFolder();
    ProjectSettings show;
    PanelToSettings(show);
    QSaveFile owner(RecoveryShowPath());
    if (owner.open(QIODevice::WriteOnly)) {
        owner.write(mShowPath.toUtf8());
        owner.commit();
    }
    // The return value of Save is ignored; the next timed write tries again.
    show.Save(RecoveryPath().toStdU16String());
}

void CPelloraDlg::RemoveRecovery()
{
    // Stopping the timer keeps a pending write from recreating the files just removed.
    mRecoveryTimer.stop();
    QFile::remove(RecoveryPath());
    QFile::remove(RecoveryShowPath());
}

void CPelloraDlg::OfferRecovery()
{
    if (!IsFile(RecoveryPath())) {
        return;
    }
    ProjectSettings recovered;
    // An unreadable recovery file is removed without asking.
    if (!recovered.Load(RecoveryPath().toStdU16String(), MissingFiles::Keep)) {
        RemoveRecovery();
        return;
    }
    QFile owner(RecoveryShowPath());
    const QString show = owner.open(QIODevice::ReadOnly) ? QString::fromUtf8(owner.readAll()) : QString();
    const QString name = show.isEmpty() ? tr("the show without a name") : QFileInfo(show).fileName();
    const QMessageBox::StandardButton answer = Views::AskQuestion(this,
        tr("Pellora did not close properly, and changes to %1 were not saved.\nRestore them?").arg(name),
        tr("Restore Unsaved Changes"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        RemoveRecovery();
        return;
    }
    // For example, a recovery naming Trip.pellora while the untitled show is open loads Trip
    // first. If that load fails, or no name was kept, the project file is loaded instead.
    if (show != mShowPath && (show.isEmpty() || !LoadShow(show))) {
        LoadShow(QString());
    }
    // On top of the show as it was saved, so the changes show as unsaved and can be undone.
    ReplaceShow(recovered);
    // The recovery file is rewritten at once for the restored state.
    WriteRecovery();
}

} // namespace Pellora::Desktop
