// SPDX-License-Identifier: GPL-3.0-or-later
// Save as Video: the export settings dialog, the progress dialog and the ready dialog.
#include "app/desktop/CPelloraDlg.h"

#include "export/ExportSession.h"
#include "app/services/DataFolder.h"
#include "project/Paths.h"
#include "views/Choices.h"
#include "views/DXStatic.h"
#include "views/EncoderDialog.h"
#include "views/EncoderSettings.h"
#include "views/ExportDialogs.h"
#include "views/MessageBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace Pellora::Desktop {

// Stops the preview, then runs the encoder dialog on the show as the panel and the strip hold it.
// The resolution box starts at the preview's current shape, so a 1280x720 preview selects
// "1280x720". Nothing else changes unless the dialog is accepted.
void CPelloraDlg::SaveAsVideo()
{
    if (mPhotoList.empty()) {
        Views::ShowMessage(this, tr("Not enough photos"), QStringLiteral("Pellora Beta"));
        return;
    }
    Stop();
    Views::EncoderDialog dialog(this);
    dialog.SetShow(ShowToHandOver(), ShowFile());
    dialog.SetBeatCache(BeatCacheFolder());
    const QSize shape = mPreview->FrameShape();
    dialog.ResolutionBox()->setCurrentText(QStringLiteral("%1x%2").arg(shape.width()).arg(shape.height()));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The preview takes the shape of the video just made.
    if (const auto size = Views::ResolutionFromText(Views::ChoiceText(dialog.ResolutionBox()))) {
        mPreview->SetFrameShape(QSize(size->first, size->second));
    }
    mVideoPath = FromPath(dialog.GetOutputPath());
    // What an earlier export reported does not belong to this one.
    mStatus->clear();
    RunExport(dialog.TakeSession());
}

// Owns the session while the modal progress dialog runs. mExportTimer calls OnExportTick, which
// accepts the dialog once the session finishes, so any other way of closing it counts as a cancel.
// A null session does nothing.
void CPelloraDlg::RunExport(std::unique_ptr<Export::ExportSession> session)
{
    if (!session) {
        return;
    }
    mExportSession = std::move(session);
    Views::EncodeProgressDlg progressDialog(this);
    // Points at a stack object, so it is cleared as soon as exec returns; OnExportTick does
    // nothing while it is null.
    mProgressDlg = &progressDialog;
    mExportTimer.start();
    const bool finished = progressDialog.exec() == QDialog::Accepted;
    mProgressDlg = nullptr;
    mExportTimer.stop();
    if (!finished) {
        // Cancel: the encoder closes the file with the frames written so far, which plays.
        mExportSession->Cancel();
        // Waiting first means the warnings and frame counts are read after the work has stopped,
        // giving for example "holds the first 120 of 900 frames".
        mExportSession->Wait();
        const Export::ExportProgress& progress = mExportSession->Progress();
        ShowWarnings(Lines(mExportSession->Warnings())
            << tr("Cancelled: %1 holds the first %2 of %3 frames.")
                   .arg(QString::fromStdU16String(mVideoPath))
                   .arg(progress.FramesDone.load())
                   .arg(progress.FramesTotal.load()));
        mExportSession.reset();
        return;
    }
    // Moving the session into a local leaves mExportSession empty on every return from here on.
    const std::unique_ptr<Export::ExportSession> done = std::move(mExportSession);
    mStatus->clear();
    ShowWarnings(Lines(done->Warnings()));
    // A failed session reports its own error message; a session that succeeded without encoding
    // the video reports that the show ended early.
    if (!done->Succeeded() || !done->Progress().VideoEncoded) {
        // The target file is untouched: the encoder writes under a temporary name until the end.
        const QString reason = done->Succeeded() ? tr("The show ended before its last frame.")
                                                 : QString::fromStdString(done->ErrorMessage());
        Views::ShowMessage(this, tr("The video could not be saved:\n%1").arg(reason),
            tr("Error"), QMessageBox::Critical);
        return;
    }
    Views::VideoReadyDlg ready(this);
    const Export::ExportJob& job = done->Job();
    // The length is the frames done divided by the job's frame rate, so 900 frames at 30 fps give
    // 30.0 s; the size is read from the file on disk.
    ready.ShowVideoFacts(QFileInfo(QString::fromStdU16String(mVideoPath)).size(),
        static_cast<double>(done->Progress().FramesDone) / job.mFPS);
    ready.exec();
    Views::OpenVideoChoice(this, ready.GetChoice(), QString::fromStdU16String(mVideoPath));
}

// The timer is stopped on entry and restarted only while the session still runs, so polling ends
// once the dialog is accepted; a finished session shows total of total.
void CPelloraDlg::OnExportTick()
{
    mExportTimer.stop();
    if (!mExportSession || !mProgressDlg) {
        return;
    }
    const Export::ExportProgress& progress = mExportSession->Progress();
    if (mExportSession->Finished()) {
        mProgressDlg->SetProgress(progress.FramesTotal, progress.FramesTotal);
        mProgressDlg->accept();
        return;
    }
    mProgressDlg->SetProgress(progress.FramesDone, progress.FramesTotal);
    mExportTimer.start();
}

} // namespace Pellora::Desktop
