// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EncoderDialog.h"

#include "export/VideoEncoder.h"
#include "WidgetTestSupport.h"
#include "project/ProjectSettings.h"
#include "views/EncoderSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using namespace Pellora::Views;

// Every parse runs while the array is built, before any check. A bit rate keeps its leading digits
// ("2500000x" gives 2500000), but negative input, values beyond 32-bit range and non-numbers fall
// back to 4000000. An fps of 0 or text gives 30. Threads accept only listed values, so "8" gives
// 0, the same as "Default". The speed labels map to 0, 20, 40, 50, 60, 80 and 100, unknown speeds
// give 0, and unknown rate modes give 2, the same as "Quality".
TEST(EncoderSettingsTest, TextsMapToExportValues)
{
    struct Case {
        const char* name;
        std::int32_t got;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"bit rate abc", BitRateFromText("abc"), 4000000},
        {"bit rate with a letter after it", BitRateFromText("2500000x"), 2500000},
        {"bit rate negative", BitRateFromText("-5"), 4000000},
        {"bit rate too large", BitRateFromText("99999999999"), 4000000},
        {"fps 0", FpsFromText("0"), 30},
        {"fps text", FpsFromText("fast"), 30},
        {"fps 25", FpsFromText("25"), 25},
        {"threads default", ThreadsFromText("Default"), 0},
        {"threads 3", ThreadsFromText("3"), 3},
        {"threads unknown", ThreadsFromText("8"), 0},
        {"equal", SpeedFromText("Equal Speed/Quality"), 50},
        {"fastest", SpeedFromText("Fastest Speed"), 0},
        {"faster", SpeedFromText("Faster Speed"), 20},
        {"fast", SpeedFromText("Fast Speed"), 40},
        {"good", SpeedFromText("Good Quality"), 60},
        {"better", SpeedFromText("Better Quality"), 80},
        {"best", SpeedFromText("Best Quality"), 100},
        {"speed unknown", SpeedFromText("Warp"), 0},
        {"variable", RateModeFromText("Variable Bitrate"), 1},
        {"constant", RateModeFromText("Constant Bitrate"), 3},
        {"quality", RateModeFromText("Quality"), 2},
        {"rate unknown", RateModeFromText("anything"), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
}

// Offered and typed sizes alike; a size the encoder cannot take (odd, tiny, huge) keeps the project's.
TEST(ResolutionTextTest, EvenSizesOfferedOrTypedAndNothingElse)
{
    using Size = std::pair<std::int32_t, std::int32_t>;
    // Surrounding spaces and an upper-case X are accepted. An odd side (1081), a tiny or huge
    // size, a missing side, a trailing suffix or empty text all yield no size.
    const struct {
        const char* text;
        std::optional<Size> size;
    } cases[] = {
        {"1920x1080", Size{1920, 1080}}, {"640x480", Size{640, 480}}, {"3840x2160", Size{3840, 2160}},
        {"1000x1000", Size{1000, 1000}}, {" 1080 X 1350 ", Size{1080, 1350}}, {"1081x1080", std::nullopt},
        {"8x8", std::nullopt}, {"10000x1080", std::nullopt}, {"1920", std::nullopt}, {"x1080", std::nullopt},
        {"1920x1080p", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolutionFromText(c.text), c.size) << c.text;
    }
    // Every size the dialog offers must parse, which ties the offered list to the parser.
    for (const FrameShape& shape : OfferedFrameShapes()) {
        for (const QString& size : shape.sizes) {
            EXPECT_TRUE(ResolutionFromText(size)) << size.toStdString();
        }
    }
}

// The message catcher is declared before the dialog, so it exists before the dialog is built and
// outlives it.
class EncoderDialogTest : public ::testing::Test {
protected:
    Pellora::Testing::CapturedMessages mMessages;
    EncoderDialog mDialog;
};

// Resolution item 0 is the disabled "16:9 wide" heading, so it cannot be chosen. The quality label
// follows the slider as a percentage, 90 at start and 42 after the change.
TEST_F(EncoderDialogTest, StartsWithTheDefaults)
{
    EXPECT_EQ(mDialog.CodecList()->itemText(0), QStringLiteral("H264"));
    EXPECT_EQ(mDialog.ResolutionBox()->currentText(), QStringLiteral("1280x720"));
    for (const char* offered : {"3840x2160", "720x1280", "1080x1920", "1080x1080", "1080x1350", "1440x1080"}) {
        EXPECT_GE(mDialog.ResolutionBox()->findText(QString::fromLatin1(offered)), 0) << offered;
    }
    EXPECT_EQ(mDialog.ResolutionBox()->itemData(0, Qt::DisplayRole).toString(), QStringLiteral("16:9 wide"));
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(mDialog.ResolutionBox()->model())->item(0)->isEnabled());
    EXPECT_EQ(mDialog.FpsBox()->currentText(), QStringLiteral("60"));
    EXPECT_EQ(mDialog.BitRateEdit()->text(), QStringLiteral("4000000"));
    EXPECT_EQ(mDialog.ThreadsBox()->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(mDialog.SpeedBox()->currentText(), QStringLiteral("Equal Speed/Quality"));
    EXPECT_EQ(mDialog.RateModeBox()->currentText(), QStringLiteral("Quality"));
    EXPECT_EQ(mDialog.QualitySlider()->value(), 90);
    EXPECT_EQ(mDialog.QualityLabel()->text(), QStringLiteral("90%"));
    mDialog.QualitySlider()->setValue(42);
    EXPECT_EQ(mDialog.QualityLabel()->text(), QStringLiteral("42%"));
}

TEST_F(EncoderDialogTest, OffersHevcWheneverAnyHevcEncoderWorks)
{
    // HEVC must be listed exactly when HasHevcEncoder reports true for either argument.
    const bool anyHevc = Export::VideoEncoder::HasHevcEncoder(true) || Export::VideoEncoder::HasHevcEncoder(false);
    EXPECT_EQ(mDialog.CodecList()->findText(QStringLiteral("HEVC")) >= 0, anyHevc);
}

// Skipped on machines that have a hardware H.264 encoder. Without one, the hardware box is
// unchecked and disabled, yet every tuning control stays enabled. The job must still carry
// mHardware set, and "Best Quality" must reach it as 100, matching SpeedFromText.
TEST_F(EncoderDialogTest, WithoutHardwareTheBoxIsOffButTheTuningStaysUsable)
{
    if (Export::VideoEncoder::HasHardwareH264Encoder()) {
        GTEST_SKIP() << "this machine has a hardware H.264 encoder";
    }
    EXPECT_FALSE(mDialog.HardwareBox()->isChecked());
    EXPECT_FALSE(mDialog.HardwareBox()->isEnabled());
    EXPECT_TRUE(mDialog.ThreadsBox()->isEnabled());
    EXPECT_TRUE(mDialog.SpeedBox()->isEnabled());
    EXPECT_TRUE(mDialog.RateModeBox()->isEnabled());
    EXPECT_TRUE(mDialog.QualitySlider()->isEnabled());
    mDialog.SpeedBox()->setCurrentText(QStringLiteral("Best Quality"));
    const Export::ExportJob job = mDialog.JobFromControls();
    EXPECT_TRUE(job.mHardware) << "the job must let the software encoder apply the tuning";
    EXPECT_EQ(job.mQualityVsSpeed, 100);
}

// The slider and its label are disabled for "Constant Bitrate" and come back when "Quality" is
// chosen again.
TEST_F(EncoderDialogTest, TheQualitySliderWorksOnlyInQualityMode)
{
    mDialog.RateModeBox()->setCurrentText(QStringLiteral("Constant Bitrate"));
    EXPECT_FALSE(mDialog.QualitySlider()->isEnabled());
    EXPECT_FALSE(mDialog.QualityLabel()->isEnabled());
    mDialog.RateModeBox()->setCurrentText(QStringLiteral("Quality"));
    EXPECT_TRUE(mDialog.QualitySlider()->isEnabled());
}

// Both failures show a message and leave the dialog open: there is no session to take and the
// result stays 0.
TEST_F(EncoderDialogTest, EncodeWithoutAPathAndWithAnUnusablePathStaysInTheDialog)
{
    mDialog.Encode();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("This video file path is not specified!"));
    mDialog.OutputEdit()->setText(QStringLiteral("/nonexistent-folder/video.mp4"));
    mDialog.Encode();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("Access denied!\nIt cannot be saved!\nChoose another file!"));
    EXPECT_EQ(mDialog.TakeSession(), nullptr);
    EXPECT_EQ(mDialog.result(), 0);
}

// Choosing the project's own folder asks for an .mp4 name. A directory named show.mp4 is refused
// as a folder. The directory must be removed before the symlink is made at that path, because
// std::filesystem::create_symlink fails when the path exists. The link pointing at the project
// file is then refused as the show's own file, and the edit stays empty throughout.
TEST_F(EncoderDialogTest, TheShowsOwnFilesAndFoldersAreRefused)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("project.txt"));
    ProjectSettings settings;
    ASSERT_TRUE(settings.Save(project.toStdU16String()));
    mDialog.SetShow(settings, project.toStdString());
    mDialog.ChooseOutput(folder.path());
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("must end in .mp4")));
    const QString looksLikeVideo = folder.filePath(QStringLiteral("show.mp4"));
    std::filesystem::create_directory(looksLikeVideo.toStdString());
    mDialog.ChooseOutput(looksLikeVideo);
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("is a folder")));
    std::filesystem::remove(looksLikeVideo.toStdString());
    std::filesystem::create_symlink(project.toStdString(), looksLikeVideo.toStdString());
    mDialog.ChooseOutput(looksLikeVideo);
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("the show's own file")));
    EXPECT_TRUE(mDialog.OutputEdit()->text().isEmpty());
}

// The refused path is not copied into the edit, and the last message is shown with the caption
// "Error".
TEST_F(EncoderDialogTest, ChoosingAnUnusableFileKeepsTheEditAsItWas)
{
    mDialog.ChooseOutput(QStringLiteral("/nonexistent-folder/video.mp4"));
    EXPECT_TRUE(mDialog.OutputEdit()->text().isEmpty());
    EXPECT_EQ(mMessages.All().back().caption, QStringLiteral("Error"));
}

} // namespace
