// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ExportDialogs.h"

#include "WidgetTestSupport.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Pellora::Views::VideoReadyDlg;

// Stands in for the desktop's handler of local files.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Registers this object's Open slot as the handler for file URLs, so opening a local file in
    // these tests lands in urls and not on the desktop. The destructor unregisters it.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Every file URL that was opened, in the order it was opened.
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls << url; }
};

class ExportDialogsTest : public ::testing::Test {
protected:
    ExportDialogsTest()
    {
        // No file manager of the developer's desktop may open during the tests.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    Pellora::Testing::UsesApp mApp;
    // Built before the constructor body runs, so the handler is in place for the whole test.
    OpenedUrls mOpened;
};

// With 300 of 108000 frames done, the bar's maximum is the frame total and its value is the number
// of frames done.
TEST_F(ExportDialogsTest, ProgressRangeIsTheFrameTotal)
{
    Pellora::Views::EncodeProgressDlg progress;
    progress.SetProgress(300, 108000);
    EXPECT_EQ(progress.ProgressBar()->maximum(), 108000);
    EXPECT_EQ(progress.ProgressBar()->value(), 300);
}

// Before any click the choice is None. Clicking the button whose label matches ends the dialog as
// Accepted and records that button's choice.
TEST_F(ExportDialogsTest, EachButtonEndsTheReadyDialogWithItsChoice)
{
    const std::pair<const char*, int> buttons[] = {
        {"Watch", VideoReadyDlg::Watch}, {"Locate", VideoReadyDlg::Locate}, {"Close", VideoReadyDlg::Close}};
    for (const auto& [text, choice] : buttons) {
        VideoReadyDlg ready;
        EXPECT_EQ(ready.GetChoice(), VideoReadyDlg::None);
        for (QPushButton* button : ready.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(text)) {
                button->click();
            }
        }
        EXPECT_EQ(ready.GetChoice(), choice) << text;
        EXPECT_EQ(ready.result(), QDialog::Accepted) << text;
    }
}

// Sizes use decimal units with one decimal place: 23,400,000 bytes reads "23.4 MB" and 812,000
// reads "812.0 kB". Lengths round to whole seconds: 64.6 s reads "1:05", and 3725 s reads
// "1:02:05" (one hour, two minutes, five seconds). The label stays hidden until ShowVideoFacts is
// called.
TEST_F(ExportDialogsTest, TheReadyDialogSaysTheVideosSizeAndLength)
{
    const struct {
        qint64 mBytes;
        double mSeconds;
        const char* mSize;
        const char* mLength;
    } cases[] = {{23'400'000, 64.6, "23.4 MB", "1:05"}, {812'000, 20.0, "812.0 kB", "0:20"},
        {1'500'000'000, 3725.0, "1.5 GB", "1:02:05"}};
    for (const auto& c : cases) {
        VideoReadyDlg ready;
        EXPECT_TRUE(ready.FactsLabel()->isHidden());
        ready.ShowVideoFacts(c.mBytes, c.mSeconds);
        const QString text = ready.FactsLabel()->text();
        EXPECT_FALSE(ready.FactsLabel()->isHidden());
        EXPECT_TRUE(text.contains(QLatin1String(c.mSize))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.mLength))) << text.toStdString();
    }
}

// Close and None open nothing. Watch opens the video itself and Locate opens the folder that holds
// it. Spaces in the path survive the round trip through the URL, and no message is shown.
TEST_F(ExportDialogsTest, WatchOpensTheVideoLocateItsFolderAndCloseNothing)
{
    const QString video = QStringLiteral("/videos/my summer show.mp4");
    Pellora::Testing::CapturedMessages messages;
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::Close, video);
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::None, video);
    EXPECT_TRUE(mOpened.urls.isEmpty());
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::Watch, video);
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::Locate, video);
    ASSERT_EQ(mOpened.urls.size(), 2);
    EXPECT_EQ(mOpened.urls[0].toLocalFile(), video);
    EXPECT_EQ(mOpened.urls[1].toLocalFile(), QStringLiteral("/videos"));
    EXPECT_TRUE(messages.All().empty());
}

// With no handler and nothing to start, each of Watch and Locate shows one message. The first
// names the video and the second names its folder.
TEST_F(ExportDialogsTest, WatchAndLocateSaySoWhenTheDesktopHasNoProgramForTheFile)
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // A desktop without any opener: nothing to start on the search path.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    Pellora::Testing::CapturedMessages messages;
    const QString video = QStringLiteral("/videos/my summer show.mp4");
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::Watch, video);
    Pellora::Views::OpenVideoChoice(nullptr, VideoReadyDlg::Locate, video);
    ASSERT_EQ(messages.All().size(), 2u);
    EXPECT_TRUE(messages.All()[0].text.contains(video));
    EXPECT_TRUE(messages.All()[1].text.contains(QStringLiteral("/videos")));
    qputenv("PATH", path);
}

} // namespace

#include "ExportDialogsTest.moc"
