// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopFixture.h"

#include "app/services/Translations.h"
#include "views/EncoderDialog.h"
#include "views/StaticButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using Pellora::Desktop::CPelloraDlg;
using Pellora::Testing::TestApp;

// Collects the texts of every button and label below parent, nested ones included, for contains
// checks.
QStringList Texts(const QWidget& parent)
{
    QStringList texts;
    for (const auto* button : parent.findChildren<QPushButton*>()) {
        texts << button->text();
    }
    for (const auto* label : parent.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

class TranslationTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // Makes sure the application object exists before a test installs translators on it.
    TranslationTest() { TestApp(); }

    ~TranslationTest() override
    {
        // Removes and deletes each translator parented to the application, so German texts do not
        // carry over into later tests.
        for (QTranslator* translator : TestApp().findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

TEST_F(TranslationTest, AGermanLocaleShowsTheWindowAndTheExportDialogInGerman)
{
    // InstallTranslations returns true when it installed a translation.
    ASSERT_TRUE(Pellora::InstallTranslations(TestApp(), QLocale(QLocale::German, QLocale::Germany)));
    CPelloraDlg& window = OpenWindow();
    const QStringList texts = Texts(window);
    for (const char* german : {"Foto hinzufügen", "Alle Fotos löschen", "Abspann hinzufügen", "Cache leeren",
             "Hintergrundbild:", "Dauer (Sekunden):", "Titeltext:\n(Buchstaben, Ziffern)"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << german;
    }
    // The English source text must be gone, not shown beside the German one.
    EXPECT_FALSE(texts.contains(QStringLiteral("Add Photo")));
    EXPECT_EQ(window.PlayButton()->toolTip(), QStringLiteral("Abspielen"));
    // Combo box entries are translated too, not only buttons and labels.
    EXPECT_EQ(window.SinewaveList()->currentText(), QStringLiteral("Ja"));
    EXPECT_EQ(window.TextureSizeList()->currentText(), QStringLiteral("Automatisch"));

    Pellora::Views::EncoderDialog dialog(&window);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Video kodieren"));
    EXPECT_EQ(dialog.EncodeButton()->text(), QStringLiteral("Kodieren"));
    const QStringList dialogTexts = Texts(dialog);
    for (const char* german : {"Videodatei:", "Auflösung:", "Abbrechen"}) {
        EXPECT_TRUE(dialogTexts.contains(QString::fromUtf8(german))) << german;
    }
    EXPECT_EQ(dialog.SpeedBox()->currentText(), QStringLiteral("Ausgewogen"));
}

// The lists show German, but the project and the encoder settings keep the English texts they parse.
TEST_F(TranslationTest, GermanChoicesAreStoredAndReadInEnglish)
{
    ASSERT_TRUE(Pellora::InstallTranslations(TestApp(), QLocale(QLocale::German, QLocale::Germany)));
    CPelloraDlg& window = OpenWindow();
    // Choices are made by index, so the assertions below depend only on which entry is chosen, not
    // on its German wording.
    window.SinewaveList()->setCurrentIndex(1);
    window.PhotoFrameList()->setCurrentIndex(1);
    window.TextureSizeList()->setCurrentIndex(2);
    ProjectSettings settings;
    window.PanelToSettings(settings);
    EXPECT_FALSE(settings.m_ShowSinewave);
    EXPECT_TRUE(settings.m_BackgroundMoving);
    EXPECT_EQ(settings.m_PhotoFrame, static_cast<std::int32_t>(PhotoFrameStyle::None));
    // Texture size entry 2 is stored as 1024.
    EXPECT_EQ(settings.m_TextureSize, 1024U);

    Pellora::Views::EncoderDialog dialog(&window);
    // Entries are found by their German text, and the job below still gets the numbers the English
    // entries stand for.
    dialog.SpeedBox()->setCurrentIndex(dialog.SpeedBox()->findText(QStringLiteral("Beste Qualität")));
    dialog.RateModeBox()->setCurrentIndex(dialog.RateModeBox()->findText(QStringLiteral("Konstante Bitrate")));
    const auto job = dialog.JobFromControls();
    EXPECT_EQ(job.mQualityVsSpeed, 100);
    EXPECT_EQ(job.mRateMode, 3);
}

// C and English locales load nothing, so every text stays the sources' own, byte for byte.
TEST_F(TranslationTest, CAndEnglishLocalesKeepTheSourceTexts)
{
    // For C and both English locales nothing is installed, so the call returns false.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        EXPECT_FALSE(Pellora::InstallTranslations(TestApp(), locale)) << locale.name().toStdString();
    }
    CPelloraDlg& window = OpenWindow();
    const QStringList texts = Texts(window);
    for (const char* english : {"Add Photo", "Delete All Photos", "Add End Credits", "Delete Cache",
             "Background Image:", "Duration(seconds):", "Title Text:\n(Alphanumeric)"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(english))) << english;
    }
    // The combo box keeps its English entry.
    EXPECT_EQ(window.SinewaveList()->currentText(), QStringLiteral("Yes"));
    Pellora::Views::EncoderDialog dialog(&window);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Video Encoding"));
    EXPECT_EQ(dialog.EncodeButton()->text(), QStringLiteral("Encode"));
}

} // namespace
