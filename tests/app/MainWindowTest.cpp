// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopFixture.h"

#include "../export/MediaProbe.h"

#include "app/desktop/DurationText.h"
#include "app/desktop/Thumbnails.h"
#include "views/DXStatic.h"
#include "views/PhotoScrollView.h"
#include "views/StaticButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Pellora::Desktop::CPelloraDlg;

class MainWindowTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // EXPECT, so a failed load still returns a default project and the test goes on.
    ProjectSettings SavedProject() const
    {
        ProjectSettings project;
        EXPECT_TRUE(project.Load(ProjectPath()));
        return project;
    }
};

TEST_F(MainWindowTest, WithoutAProjectThePanelShowsTheDefaults)
{
    CPelloraDlg& window = OpenWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pellora Beta"));
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora"));
    EXPECT_EQ(window.DurationBox()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(window.BackgroundSizeEdit()->text(), QStringLiteral("100"));
    EXPECT_EQ(window.SinewaveList()->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(window.BackgroundMovingList()->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(window.PhotoFrameList()->currentText(), QStringLiteral("White"));
    EXPECT_EQ(window.TextureSizeList()->currentText(), QStringLiteral("Auto"));
    EXPECT_FALSE(window.PlainEffectBox()->isChecked());
    EXPECT_EQ(window.CurrentTimeLabel()->text(), QStringLiteral("00:00"));
    // The total time follows the duration box, so 30 seconds shows as 00:30.
    EXPECT_EQ(window.TotalTimeLabel()->text(), QStringLiteral("00:30"));
    EXPECT_TRUE(window.AddEndCreditsButton()->isEnabled());
    EXPECT_TRUE(window.AddCirclesButton()->isEnabled());
}

TEST_F(MainWindowTest, APreparedProjectFillsThePanelAndTheStrip)
{
    ProjectSettings project;
    project.m_MP3 = u"/music/song.mp3";
    project.m_PlainTextTitle = u"Summer";
    project.m_BackgroundSize = 80;
    project.m_ShowSinewave = false;
    project.m_BackgroundMoving = true;
    // The frame style is stored as a number, so the enum is cast for the file.
    project.m_PhotoFrame = static_cast<std::int32_t>(PhotoFrameStyle::None);
    project.m_TextureSize = 1024;
    project.m_Duration = 75;
    project.m_PlainTitleEffect = true;
    // The middle path does not exist; it checks that a missing photo is kept.
    project.m_OrigImages = {AddPhotoFile("one.png", 300, 200).toStdU16String(), u"/gone/missing.png",
        AddPhotoFile("two.png", 200, 300).toStdU16String()};
    // One brightness per photo, in the order of m_OrigImages.
    project.m_Brightness = {90, 100, 70};
    // Saved before the window opens, so the new window loads it.
    ASSERT_TRUE(project.Save(ProjectPath()));

    CPelloraDlg& window = OpenWindow();
    EXPECT_EQ(window.MusicEdit()->text(), QStringLiteral("/music/song.mp3"));
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Summer"));
    EXPECT_EQ(window.BackgroundSizeEdit()->text(), QStringLiteral("80"));
    EXPECT_EQ(window.SinewaveList()->currentText(), QStringLiteral("No"));
    EXPECT_EQ(window.BackgroundMovingList()->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(window.PhotoFrameList()->currentText(), QStringLiteral("None"));
    EXPECT_EQ(window.TextureSizeList()->currentText(), QStringLiteral("1024 x 1024"));
    // 75 seconds shows as minutes and seconds.
    EXPECT_EQ(window.DurationBox()->currentText(), QStringLiteral("1:15"));
    EXPECT_TRUE(window.PlainEffectBox()->isChecked());
    ASSERT_EQ(window.PhotoList().size(), 3u) << "the missing photo stays in the show";
    EXPECT_EQ(window.PhotoList()[2].Brightness, 70);
    ASSERT_EQ(window.StripView()->Cells().size(), 3u);
    // Cell 1 holds the missing photo and is marked as missing.
    EXPECT_TRUE(window.StripView()->Cells()[1]->Missing);
    // Only the first 44 characters are compared. Two files are missing: the photo and the music
    // path.
    EXPECT_EQ(window.StatusLabel()->text().left(44), QStringLiteral("2 files of this show cannot be found; they s"))
        << "the photo and the music";
}

TEST_F(MainWindowTest, AProjectThatCannotBeReadIsKeptAsideNotOverwritten)
{
    const std::filesystem::path project = ToPath(ProjectPath());
    // A file written for another app. The window must neither load it nor write over it.
    std::ofstream(project) << "App=somethingelse\nMP3=/music/important.mp3\n";
    CPelloraDlg& window = OpenWindow();
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora"));
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("project.txt.unreadable")));
    window.reject();
    // The unreadable file is kept under its own name with .unreadable appended, and its first line
    // is unchanged.
    std::ifstream kept(project.string() + ".unreadable");
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first, "App=somethingelse");
    // A fresh project took its place when the window closed.
    EXPECT_TRUE(SavedProject().m_OrigImages.empty()) << "a fresh project took its place";
}

TEST_F(MainWindowTest, AShortProjectLoadsAsTwentySeconds)
{
    ProjectSettings project;
    project.m_Duration = 10;
    ASSERT_TRUE(project.Save(ProjectPath()));
    // A stored 10 seconds comes up as 20.
    EXPECT_EQ(OpenWindow().DurationBox()->currentText(), QStringLiteral("20"));
}

TEST_F(MainWindowTest, DurationTextsGiveSeconds)
{
    CPelloraDlg& window = OpenWindow();
    // Blank, zero, negative and unreadable texts, and a number too large to read, all fall back to
    // 30. 2000000000 is capped at 86400, one day. "1:15" reads as minutes and seconds, and a
    // trailing " s" is accepted.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"75", 75}, {"1:15", 75}, {"0", 30}, {"", 30}, {"abc", 30}, {"-5", 30}, {"2:05:10", 310}, {"90 s", 90},
        {"99999999999", 30}, {"2000000000", 86400}};
    for (const auto& [text, seconds] : cases) {
        window.DurationBox()->setEditText(QString::fromLatin1(text));
        EXPECT_EQ(window.GetDurationSeconds(), seconds) << text;
    }
    // 90 is written as 1:30, values under a minute stay plain seconds, and text that is not a
    // number gives no value.
    EXPECT_EQ(Pellora::Desktop::DurationDisplayText("90"), QStringLiteral("1:30"));
    EXPECT_EQ(Pellora::Desktop::DurationDisplayText("59"), QStringLiteral("59"));
    EXPECT_FALSE(Pellora::Desktop::DurationDisplayText("x"));
}

TEST_F(MainWindowTest, SongDurationWithoutMusicFallsBackTo30WithAMessage)
{
    CPelloraDlg& window = OpenWindow();
    // Index 0 is the song-duration entry; without music it reads as 30.
    window.DurationBox()->setCurrentIndex(0);
    EXPECT_EQ(window.GetDurationSeconds(), 30);
    window.OnDurationSelected(0);
    EXPECT_EQ(mMessages.LastText(),
        QStringLiteral("Duration is set to Song duration\nbut no MP3 file is set!\nDuration is set to 30 seconds!"));
    EXPECT_EQ(window.DurationBox()->currentText(), QStringLiteral("60"));
    // A music path that does not exist gives a different message.
    window.MusicEdit()->setText(QStringLiteral("/gone/song.mp3"));
    window.OnDurationSelected(0);
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("MP3 file cannot be read!")));
}

TEST_F(MainWindowTest, SongDurationIsTheMusicFilesLengthInWholeSeconds)
{
    CPelloraDlg& window = OpenWindow();
    const QString song = mPhotos.filePath("song.wav");
    // 95.6 seconds of sound at 8000 Hz, mono.
    ExportTest::WriteWav(song.toStdString(), 95.6, 8000, 1);
    window.MusicEdit()->setText(song);
    window.DurationBox()->setCurrentIndex(0);
    window.OnDurationSelected(0);
    EXPECT_TRUE(mMessages.All().empty());
    // Whole seconds by truncation: 95.6 gives 95.
    EXPECT_EQ(window.GetDurationSeconds(), 95);
}

TEST_F(MainWindowTest, SeveralTracksShowAsTheFirstWithACountAndLastTheirSum)
{
    CPelloraDlg& window = OpenWindow();
    QStringList songs;
    // Three tracks of 40.4, 30.3 and 20.6 seconds, named song0 to song2.
    for (const double seconds : {40.4, 30.3, 20.6}) {
        songs << mPhotos.filePath(QStringLiteral("song%1.wav").arg(songs.size()));
        ExportTest::WriteWav(songs.back().toStdString(), seconds, 8000, 1);
    }
    window.ChooseMusic(songs);
    EXPECT_EQ(window.MusicEdit()->text(), songs[0]);
    EXPECT_FALSE(window.MoreMusicLabel()->isHidden());
    // The label counts the two tracks after the first.
    EXPECT_TRUE(window.MoreMusicLabel()->text().contains(QLatin1Char('2'))) << window.MoreMusicLabel()->text().toStdString();
    EXPECT_TRUE(window.StatusLabel()->text().isEmpty()) << window.StatusLabel()->text().toStdString();
    window.DurationBox()->setCurrentIndex(0);
    // The sum of 91.3 seconds is truncated to 91.
    EXPECT_EQ(window.GetDurationSeconds(), 91);
    window.RepeatMusicBox()->setChecked(true);
    window.reject();

    const ProjectSettings project = SavedProject();
    EXPECT_EQ(project.m_MP3, songs[0].toStdU16String());
    // The first track goes to m_MP3 and the others, in order, to m_MoreMusic.
    EXPECT_EQ(project.m_MoreMusic, (std::vector<std::u16string>{songs[1].toStdU16String(), songs[2].toStdU16String()}));
    EXPECT_TRUE(project.m_RepeatMusic);

    CPelloraDlg& reopened = OpenWindow();
    EXPECT_EQ(reopened.MusicFiles(), songs);
    EXPECT_TRUE(reopened.RepeatMusicBox()->isChecked());
    // Typing a path by hand names one file, which drops the others.
    reopened.MusicEdit()->setText(songs[2]);
    // setText does not emit textEdited, which Qt sends only for user edits, so the test emits it
    // as typing would.
    emit reopened.MusicEdit()->textEdited(songs[2]);
    EXPECT_EQ(reopened.MusicFiles(), QStringList{songs[2]});
    EXPECT_TRUE(reopened.MoreMusicLabel()->isHidden());
}

TEST_F(MainWindowTest, MusicThatCannotBeDecodedIsNamedWhenChosenAndWhenTheShowOpens)
{
    CPelloraDlg& window = OpenWindow();
    const QString good = mPhotos.filePath(QStringLiteral("good.wav"));
    ExportTest::WriteWav(good.toStdString(), 2.0, 8000, 1);
    const QString bad = AddTextFile("broken.mp3", "no sound in here");
    // One good file and one text file, so only the broken one must be named.
    window.ChooseMusic({good, bad});
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("broken.mp3")))
        << window.StatusLabel()->text().toStdString();
    EXPECT_FALSE(window.StatusLabel()->text().contains(QStringLiteral("good.wav")));
    window.reject();

    // Reopening reads the project again, so the same check repeats on load.
    CPelloraDlg& reopened = OpenWindow();
    EXPECT_TRUE(reopened.StatusLabel()->text().contains(QStringLiteral("broken.mp3")))
        << reopened.StatusLabel()->text().toStdString();
}

TEST_F(MainWindowTest, ClosingWritesThePanelIntoTheProject)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 300, 200)});
    window.TitleEdit()->setText(QStringLiteral("Winter"));
    window.MusicEdit()->setText(QStringLiteral("/music/tune.mp3"));
    window.PhotoFrameList()->setCurrentText(QStringLiteral("None"));
    // 1:40 is stored as 100 seconds.
    window.DurationBox()->setEditText(QStringLiteral("1:40"));
    window.SinewaveList()->setCurrentText(QStringLiteral("No"));
    window.BackgroundSizeEdit()->setText(QStringLiteral("120"));
    window.reject();

    const ProjectSettings project = SavedProject();
    EXPECT_EQ(project.m_PlainTextTitle, u"Winter");
    EXPECT_EQ(project.m_MP3, u"/music/tune.mp3");
    EXPECT_EQ(project.m_PhotoFrame, static_cast<std::int32_t>(PhotoFrameStyle::None));
    EXPECT_EQ(project.m_Duration, 100u);
    EXPECT_FALSE(project.m_ShowSinewave);
    EXPECT_EQ(project.m_BackgroundSize, 120);
    EXPECT_EQ(project.m_BackgroundWidth, 2048) << "an empty background edit means the built-in picture";
    ASSERT_EQ(project.m_OrigImages.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdU16String(project.m_OrigImages[0])).fileName(), QStringLiteral("a.png"));
}

TEST_F(MainWindowTest, ABackgroundChosenOrTypedIsStoredWithItsPictureSize)
{
    CPelloraDlg& window = OpenWindow();
    const QString chosen = AddPhotoFile("chosen.png", 1000, 500);
    // A 1000×500 picture. The stored width and height keep its 2:1 shape at the size
    // m_BackgroundDim.
    window.ChooseBackground(chosen);
    ProjectSettings project;
    window.PanelToSettings(project);
    EXPECT_EQ(project.m_BackgroundImage, chosen.toStdU16String());
    EXPECT_GT(project.m_BackgroundDim, 0);
    EXPECT_EQ(project.m_BackgroundWidth, project.m_BackgroundDim);
    EXPECT_EQ(project.m_BackgroundHeight, project.m_BackgroundDim / 2);

    const QString typed = AddPhotoFile("typed.png", 300, 600);
    // Typing a path replaces the chosen picture. A 300×600 picture stores half the size as its
    // width.
    window.BackgroundEdit()->setText(typed);
    window.PanelToSettings(project);
    EXPECT_EQ(project.m_OrigBackgroundImage, typed.toStdU16String());
    EXPECT_EQ(project.m_BackgroundImage, typed.toStdU16String());
    EXPECT_EQ(project.m_BackgroundWidth, project.m_BackgroundDim / 2) << "the typed picture's record, not the chosen one's";
}

TEST_F(MainWindowTest, ClosingWithNoPhotosStillWritesTheProject)
{
    // A window closed at once still writes a project with no photos.
    OpenWindow().reject();
    EXPECT_TRUE(SavedProject().m_OrigImages.empty());
}

TEST_F(MainWindowTest, AddedPhotosGetThumbnailsOnceAndUnreadableOnesAreNamedInTheStatus)
{
    CPelloraDlg& window = OpenWindow();
    const QString wide = AddPhotoFile("wide.png", 400, 200);
    const QString notPicture = AddTextFile("notes.jpg", "not a picture");
    // Four paths: two pictures, a missing file and a text file named .jpg. Only the two pictures
    // are added.
    window.AddPhotos({wide, AddPhotoFile("tall.jpg", 100, 400), mPhotos.filePath("missing.jpg"), notPicture});
    ASSERT_EQ(window.PhotoList().size(), 2u);
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("missing.jpg")));
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("notes.jpg")));

    const QString wideThumbnail = QString::fromStdU16String(window.PhotoList()[0].Thumbnail);
    const QString tallThumbnail = QString::fromStdU16String(window.PhotoList()[1].Thumbnail);
    EXPECT_TRUE(wideThumbnail.endsWith(QStringLiteral("/thumbnail/wide.png.thumbnail.png")));
    // Thumbnails fit the longer side to 98. 400×200 becomes 98×49, and 100×400 becomes 24×98, with
    // 24.5 truncated.
    EXPECT_EQ(QImage(wideThumbnail).size(), QSize(98, 49));
    EXPECT_EQ(QImage(tallThumbnail).size(), QSize(24, 98));
    EXPECT_EQ(QImageReader(wideThumbnail).format(), QByteArray("jpeg")) << "thumbnails are JPEG whatever their name";

    // An existing thumbnail is reused as it is, and a photo added again keeps one record and one cell.
    QImage marker(10, 10, QImage::Format_RGB32);
    marker.fill(Qt::red);
    // A 10×10 marker over the thumbnail shows whether adding the photo again redraws it.
    marker.save(wideThumbnail, "JPEG");
    window.AddPhotos({wide});
    EXPECT_EQ(QImage(wideThumbnail).size(), QSize(10, 10));
    EXPECT_EQ(window.PhotoList().size(), 2u);
    EXPECT_EQ(window.StripView()->Cells().size(), 2u);
}

TEST_F(MainWindowTest, AddingAPhotoAgainKeepsItsCreditAndCirclesAndSaysSo)
{
    CPelloraDlg& window = OpenWindow();
    const QString photo = AddPhotoFile("beach.png", 300, 200);
    window.AddPhotos({photo});
    ProjectSettings marked;
    marked.m_OrigImages = {photo.toStdU16String()};
    // One circle point and an end credit on the photo, saved in a project that the reopened window
    // loads.
    marked.m_CirclesInfo = {CirclesInfo{{{0.25F, 0.5F}}, photo.toStdU16String()}};
    marked.SetEndCreditInfo({photo.toStdU16String(), u"DejaVu Sans", u"Summer", true});
    ASSERT_TRUE(marked.Save(ProjectPath()));
    // Destroys the first window before the next is built. Otherwise make_unique in OpenWindow
    // would construct the new window while the old one still exists.
    mWindow.reset();
    CPelloraDlg& reopened = OpenWindow();
    // Adding the same photo again must keep the record loaded from the project rather than replace
    // it.
    reopened.AddPhotos({photo});

    ASSERT_EQ(reopened.PhotoList().size(), 1u);
    EXPECT_EQ(reopened.PhotoList()[0].EndCredit.Text, u"Summer");
    EXPECT_EQ(reopened.PhotoList()[0].Circles.Points.size(), 1u);
    EXPECT_EQ(reopened.StatusLabel()->text(), QStringLiteral("beach.png is already in the show."));
    // Rendering fills the cell's marker fields from the photo record.
    reopened.StripView()->RenderStrip();
    const auto& cell = *reopened.StripView()->Cells()[0];
    EXPECT_EQ(cell.CircleCount, 1) << "the strip draws the record's markers";
    EXPECT_TRUE(cell.HasEndCredit);
}

TEST_F(MainWindowTest, ReturnInAPanelFieldPressesNoButton)
{
    CPelloraDlg& window = OpenWindow();
    int pressed = 0;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // A default or auto-default button would be pressed by Return in a field of the dialog.
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->text().toStdString();
        // A press would open a modal file dialog here; counting it instead keeps the test from waiting.
        button->disconnect();
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    }
    for (QLineEdit* field : {window.TitleEdit(), window.BackgroundSizeEdit(), window.MusicEdit()}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Both the main Return key and the keypad Enter.
        QTest::keyClick(field, Qt::Key_Enter);
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsInReadingOrderAndPictureButtonsHaveNames)
{
    CPelloraDlg& window = OpenWindow();
    QList<QWidget*> chain;
    QWidget* first = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // Add Photo is where the walk starts; the loop keeps the last button with that text.
        first = button->text() == QLatin1String("Add Photo") ? button : first;
    }
    // The focus chain is a ring, so the walk stops when it comes back to a widget already listed.
    for (QWidget* widget = first; widget != nullptr && !chain.contains(widget); widget = widget->nextInFocusChain()) {
        // Only widgets that Tab can reach and that are shown count.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window)) {
            chain << widget;
        }
    }
    const QList<QWidget*> reading = {window.StripView(), window.Preview(), window.Trackbar(), window.PlayButton(),
        window.PauseButton(), window.StopButton(), window.SaveButton(), window.BackgroundEdit(),
        window.BackgroundSizeEdit(), window.BackgroundMovingList(), window.SinewaveList(), window.DurationBox(),
        window.MusicEdit(), window.PhotoFrameList(), window.TextureSizeList(), window.TitleEdit(),
        window.PlainEffectBox()};
    qsizetype last = -1;
    for (QWidget* widget : reading) {
        // A widget missing from the chain gives -1, which fails the check because -1 is never
        // greater than the previous index.
        const qsizetype at = chain.indexOf(widget);
        EXPECT_GT(at, last) << widget->metaObject()->className() << " " << widget->accessibleName().toStdString();
        last = at;
    }
    EXPECT_LT(chain.indexOf(window.AddCirclesButton()), chain.indexOf(window.StripView())) << "the commands come first";
    // Exactly one stop lies between the background field and the size field.
    EXPECT_EQ(chain.indexOf(window.BackgroundEdit()) + 1, chain.indexOf(window.BackgroundSizeEdit()) - 1)
        << "the background's \"...\" follows its field";

    const std::pair<QWidget*, const char*> names[] = {{window.PlayButton(), "Play"}, {window.PauseButton(), "Pause"},
        {window.StopButton(), "Stop"}, {window.SaveButton(), "Save as Video"}};
    for (const auto& [button, name] : names) {
        EXPECT_EQ(button->accessibleName(), QString::fromLatin1(name));
        // With StrongFocus, these picture buttons are reached both by Tab and by click.
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    }
}

TEST(ThumbnailPathTest, NamesFollowThePhotoFileNameAndExtension)
{
    using Pellora::Desktop::ThumbnailPathFor;
    // JPEG and PNG photos get .thumbnail plus an extension for their type, and a WebP photo keeps
    // its own file name. The folder is not part of the name, so same-named photos in different
    // folders share one thumbnail path.
    EXPECT_EQ(ThumbnailPathFor(u"/t", u"/a/Photo.JPEG"), u"/t/Photo.JPEG.thumbnail.jpg");
    EXPECT_EQ(ThumbnailPathFor(u"/t", u"/a/b.png"), u"/t/b.png.thumbnail.png");
    EXPECT_EQ(ThumbnailPathFor(u"/t", u"/a/b.webp"), u"/t/b.webp");
    EXPECT_EQ(ThumbnailPathFor(u"/t", u"/one/same.jpg"), ThumbnailPathFor(u"/t", u"/two/same.jpg"));
}

TEST_F(MainWindowTest, DeletePhotoNeedsASelectionAndRemovesExactlyThatPhoto)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 30, 20), AddPhotoFile("b.png", 30, 20), AddPhotoFile("c.png", 30, 20)});
    // With nothing selected, deleting only shows a message.
    window.DeletePhoto();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("No photo is selected.\nPlease select a photo first."));
    EXPECT_EQ(window.PhotoList().size(), 3u);

    const int cell = window.StripView()->CellSize();
    // The centre of the second cell selects b.
    window.StripView()->SelectAt(QPoint(cell + cell / 2, cell / 2));
    window.DeletePhoto();
    ASSERT_EQ(window.PhotoList().size(), 2u);
    EXPECT_TRUE(QString::fromStdU16String(window.PhotoList()[0].OrigImage).endsWith("a.png"));
    EXPECT_TRUE(QString::fromStdU16String(window.PhotoList()[1].OrigImage).endsWith("c.png"));
    // c moves to column 1 once b is removed.
    EXPECT_EQ(window.StripView()->Cells()[1]->Column, 1);

    window.DeleteAllPhotos();
    EXPECT_TRUE(window.PhotoList().empty());
    EXPECT_TRUE(window.StripView()->Cells().empty());
}

TEST_F(MainWindowTest, DeleteCacheReportsOnceAndThenFindsNothing)
{
    CPelloraDlg& window = OpenWindow();
    window.DeleteCache();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("Cache cleared!\nPlease close Pellora!"));
    EXPECT_FALSE(IsExistingFolder(GetDataFolder()));
    mMessages.Clear();
    // A second clear finds no folder and says nothing.
    window.DeleteCache();
    window.reject();
    EXPECT_TRUE(mMessages.All().empty());
    EXPECT_FALSE(IsExistingFolder(GetDataFolder())) << "closing does not bring the cleared folder back";
}

TEST_F(MainWindowTest, DeleteCacheThatCannotRemoveEverythingSaysSo)
{
    CPelloraDlg& window = OpenWindow();
    // A file put into the data folder before clearing; the clear then reports failure under an
    // Error! caption.
    std::ofstream(ToPath(GetDataFolder()) / ".hidden") << "kept";
    window.DeleteCache();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("Cannot clear cache!"));
    EXPECT_EQ(mMessages.All().back().caption, QStringLiteral("Error!"));
}

} // namespace
