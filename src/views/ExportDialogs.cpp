// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ExportDialogs.h"

#include "views/MessageBox.h"

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Pellora::Views {

namespace {

// "m:ss", or "h:mm:ss" from an hour on.
QString PlayingTime(double seconds)
{
    // Negative times count as 0, and rounding is to the nearest second, so 59.6 shows as "1:00".
    const auto whole = static_cast<qint64>(std::llround(std::max(seconds, 0.0)));
    const bool hours = whole >= 3600;
    // Minutes are padded to two digits only when hours are shown: 3725 s gives "1:02:05", while
    // 125 s gives "2:05".
    const QString minutes = QStringLiteral("%1:%2")
                                .arg(whole / 60 % 60, hours ? 2 : 1, 10, QLatin1Char('0'))
                                .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:%2").arg(whole / 3600).arg(minutes) : minutes;
}

} // namespace

EncodeProgressDlg::EncodeProgressDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Saving As Video"));
    setMinimumWidth(380);
    mProgressBar = new QProgressBar(this);
    // A 0..0 range shows a busy bar until SetProgress supplies a frame count.
    mProgressBar->setRange(0, 0);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Encoding..."), this));
    layout->addWidget(mProgressBar);
    layout->addLayout(buttons);
}

void EncodeProgressDlg::SetProgress(int framesDone, int framesTotal)
{
    // A framesTotal of 0 sets the 0..0 range again and returns the bar to its busy state.
    mProgressBar->setRange(0, framesTotal);
    mProgressBar->setValue(framesDone);
}

VideoReadyDlg::VideoReadyDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Video is ready"));
    setMinimumWidth(340);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The texts are only marked here and are translated by tr when each button is made; the Choice
    // value travels with its text.
    const std::pair<const char*, Choice> kButtons[] = {{QT_TR_NOOP("Watch"), Watch}, {QT_TR_NOOP("Locate"), Locate}, {QT_TR_NOOP("Close"), Close}};
    for (const auto& [text, choice] : kButtons) {
        auto* button = new QPushButton(tr(text), this);
        // choice is captured by value, so each button keeps its own Choice after the loop's array
        // is gone.
        connect(button, &QPushButton::clicked, this, [this, value = choice] { Choose(value); });
        buttons->addWidget(button);
    }
    auto* label = new QLabel(tr("Video is ready!\nWatch or Open File Explorer"), this);
    label->setAlignment(Qt::AlignCenter);
    mFacts = new QLabel(this);
    mFacts->setAlignment(Qt::AlignCenter);
    // Stays hidden unless ShowVideoFacts gives it text.
    mFacts->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mFacts);
    layout->addLayout(buttons);
}

void VideoReadyDlg::ShowVideoFacts(qint64 bytes, double seconds)
{
    // SI units with one decimal, e.g. 1,500,000 bytes shows as "1.5 MB".
    mFacts->setText(tr("%1, %2 long").arg(QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat),
        PlayingTime(seconds)));
    mFacts->show();
}

void VideoReadyDlg::Choose(int choice)
{
    mChoice = choice;
    accept();
}

namespace {

void OpenOrSay(QWidget* parent, const QString& path, const char* problem)
{
    // The message is translated, then its %1 is filled with the path; it is shown only when
    // openUrl fails.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowMessage(parent, QCoreApplication::translate("VideoReadyDlg", problem).arg(path),
            QCoreApplication::translate("VideoReadyDlg", "Video is ready"), QMessageBox::Information);
    }
}

} // namespace

void OpenVideoChoice(QWidget* parent, int choice, const QString& videoPath)
{
    if (choice == VideoReadyDlg::Watch) {
        OpenOrSay(parent, videoPath,
            QT_TRANSLATE_NOOP("VideoReadyDlg", "No program on this desktop plays the video.\nIt is saved as %1"));
        return;
    }
    // Close, None and any other value open nothing.
    if (choice != VideoReadyDlg::Locate) {
        return;
    }
    // File managers that implement the freedesktop interface open the folder with the file selected.
    QDBusInterface fileManager(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"));
    // An invalid interface, for example when no file manager offers the service on the session
    // bus, skips to opening the folder.
    if (fileManager.isValid()) {
        // ShowItems takes a list of file URIs and a startup id, which is left empty here.
        const QDBusMessage reply = fileManager.call(
            QStringLiteral("ShowItems"), QStringList{QUrl::fromLocalFile(videoPath).toString()}, QString());
        if (reply.type() != QDBusMessage::ErrorMessage) {
            return;
        }
    }
    // The fallback opens the containing folder without selecting the video.
    OpenOrSay(parent, QFileInfo(videoPath).absolutePath(),
        QT_TRANSLATE_NOOP("VideoReadyDlg", "No file manager on this desktop opens the folder %1."));
}

} // namespace Pellora::Views
