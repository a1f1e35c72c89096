// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/CPelloraDlg.h"

#include "export/ExportSession.h"
#include "export/MusicLength.h"
#include "app/desktop/AboutDlg.h"
#include "app/desktop/DurationText.h"
#include "app/desktop/Mp3.h"
#include "app/desktop/Thumbnails.h"
#include "app/services/DataFolder.h"
#include "app/services/FolderTree.h"
#include "project/BackgroundPhoto.h"
#include "project/NumberText.h"
#include "project/Paths.h"
#include "show/RenderingGame.h"
#include "views/Choices.h"
#include "views/DXStatic.h"
#include "views/MessageBox.h"
#include "views/PhotoScrollView.h"
#include "views/StaticButton.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

namespace Pellora::Desktop {

namespace {

using namespace std::chrono_literals;

// The preview's frame tick: the next frame is asked for this long after the last one was drawn.
constexpr auto kPreviewTickInterval = 12ms;
// How often a running export's progress is shown.
constexpr auto kExportTickInterval = 200ms;
// Photos chosen in the file dialog are added this long after it closed, once the window has
// repainted.
constexpr auto kAddPhotoInterval = 40ms;

// Colour of the dialog's Window role, set by ApplyColours; the panel labels get white text on it.
const QColor kPanelColour(0, 127, 184);
// Only marked for translation here, under the dialog's class name as context, so the
// tr(kNoSelection) call inside the dialog can find the translated text.
const char* const kNoSelection =
    QT_TRANSLATE_NOOP("Pellora::Desktop::CPelloraDlg", "No photo is selected.\nPlease select a photo first.");

// The project stores the English texts of these lists; the user sees them translated.
QComboBox* MakeList(QWidget* parent, std::initializer_list<const char*> items, bool editable = false)
{
    auto* list = new QComboBox(parent);
    list->setEditable(editable);
    // The dialog's class name is the translation context, the same one QT_TR_NOOP marks in
    // BuildPanel. OnDurationSelected compares an item's data with the English text, so the choices
    // can be told apart whatever language is shown.
    Views::AddChoices(list, CPelloraDlg::staticMetaObject.className(), items);
    return list;
}

// The texture size list's choices, in its order: "Auto", then one side per choice.
constexpr std::array<std::uint32_t, 4> kTextureSides = {0, 512, 1024, 2048};

// Maps a stored texture side to its list index, for example 1024 to 2. A side that is not in
// kTextureSides, such as 768, falls back to 0, the "Auto" choice.
int TextureSizeIndex(std::uint32_t side)
{
    const auto found = std::find(kTextureSides.begin(), kTextureSides.end(), side);
    // The index equals the offset into kTextureSides, which only holds while the texture list is
    // built in the same order.
    return found == kTextureSides.end() ? 0 : static_cast<int>(found - kTextureSides.begin());
}

// The button is owned by its parent, and each click calls the given member function on the
// receiver.
QPushButton* MakeCommand(QWidget* parent, const QString& text, CPelloraDlg* receiver, void (CPelloraDlg::*slot)())
{
    auto* button = new QPushButton(text, parent);
    QObject::connect(button, &QPushButton::clicked, receiver, slot);
    return button;
}

QString Text(const std::u16string& text)
{
    // QString and std::u16string both hold UTF-16, so these two overloads convert between them
    // without re-encoding.
    return QString::fromStdU16String(text);
}

std::u16string Text(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

CPelloraDlg::CPelloraDlg(QWidget* parent)
    : QDialog(parent), mRecent(QString::fromStdU16String(GetDataFolder()) + QStringLiteral("/recent.txt"))
{
    setWindowTitle(QStringLiteral("Pellora Beta"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    // Every timer fires once per start and is started again where needed, so a tick cannot run a
    // second time before the earlier one is handled.
    for (QTimer* timer : {&mPreviewTimer, &mExportTimer, &mAddPhotoTimer}) {
        timer->setSingleShot(true);
    }
    mPreviewTimer.setInterval(kPreviewTickInterval);
    mExportTimer.setInterval(kExportTickInterval);
    mAddPhotoTimer.setInterval(kAddPhotoInterval);
    connect(&mPreviewTimer, &QTimer::timeout, this, &CPelloraDlg::OnPreviewTick);
    connect(&mExportTimer, &QTimer::timeout, this, &CPelloraDlg::OnExportTick);
    // ProcessPendingPhotos has a parameter, and a member-function pointer cannot carry its default
    // argument, so a lambda calls it with no arguments instead.
    connect(&mAddPhotoTimer, &QTimer::timeout, this, [this] { ProcessPendingPhotos(); });

    mPhotoView = new Views::PhotoScrollView(logicalDpiX(), this);
    // The strip is 120 pixels high at 96 dpi and scales with the screen; at 144 dpi it is 180
    // pixels.
    mPhotoView->setFixedHeight(120 * logicalDpiX() / 96);
    // The callbacks let the strip read and change mPhotoList. They must be in place before
    // LoadShow fills the strip.
    ConnectStrip();
    auto* body = new QHBoxLayout;
    body->addWidget(BuildPreviewArea(), 1);
    body->addWidget(BuildPanel(), 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildCommandRow());
    layout->addWidget(mPhotoView);
    layout->addLayout(body, 1);
    // ApplyColours and the loop below walk findChildren, so they only reach widgets that already
    // exist. Both must come after the whole window is built.
    ApplyColours();
    // Return in a panel field would otherwise press the first button of the dialog ("..." of the
    // background) and open its file dialog; no button of this window is a default button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The defaults are set before the show is loaded, so a field the loaded show does not set
    // keeps a defined value.
    ApplyPanelDefaults();
    SetUpShowEditing(layout);
    SetTabOrderAndNames();
    LoadShow(QString());
    SetButtons(true, false, false);
    resize(1100, 640);
}

CPelloraDlg::~CPelloraDlg()
{
    // Fields torn down with the window are no edits.
    mRestoring = true;
    // Both timers are stopped before the engine is released, so neither can fire once it is gone.
    mPreviewTimer.stop();
    mAddPhotoTimer.stop();
    ReleaseEngine();
}

std::u16string CPelloraDlg::ProjectPath()
{
    return FromPath(DefaultProjectPath());
}

QWidget* CPelloraDlg::BuildCommandRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    // With zero margins the row lines up with the strip and the body below it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeCommand(row, tr("Add Photo"), this, &CPelloraDlg::BrowsePhotos));
    layout->addWidget(MakeCommand(row, tr("Delete Photo"), this, &CPelloraDlg::DeletePhoto));
    layout->addWidget(MakeCommand(row, tr("Delete All Photos"), this, &CPelloraDlg::DeleteAllPhotos));
    // Both act on the photo selected in the strip, exactly as its context menu does.
    mAddEndCredits = new QPushButton(tr("Add End Credits"), row);
    mAddCircles = new QPushButton(tr("Add Expanding Circles"), row);
    connect(mAddEndCredits, &QPushButton::clicked, mPhotoView, &Views::PhotoScrollView::AddEndCreditText);
    connect(mAddCircles, &QPushButton::clicked, mPhotoView, &Views::PhotoScrollView::AddExpandCircleEffect);
    layout->addWidget(mAddEndCredits);
    layout->addWidget(mAddCircles);
    // The stretch pushes Delete Cache and Support to the right end of the row.
    layout->addStretch();
    layout->addWidget(MakeCommand(row, tr("Delete Cache"), this, &CPelloraDlg::DeleteCache));
    layout->addWidget(MakeCommand(row, tr("Support"), this, &CPelloraDlg::Support));
    return row;
}

QWidget* CPelloraDlg::BuildPreviewArea()
{
    auto* area = new QWidget(this);
    mPreview = new Views::DXStatic(area);
    mPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mTrackbar = new QSlider(Qt::Horizontal, area);
    // This range fixes the values passed to OnTrackbar as p and as sliderPosition().
    mTrackbar->setRange(0, 300);
    // Dragging reports ThumbTrack for each move and ThumbPosition once on release, with the final
    // position.
    connect(mTrackbar, &QSlider::sliderMoved, this, [this](int p) { OnTrackbar(ScrollCode::ThumbTrack, p); });
    connect(mTrackbar, &QSlider::sliderReleased, this,
        [this] { OnTrackbar(ScrollCode::ThumbPosition, mTrackbar->sliderPosition()); });
    connect(mTrackbar, &QSlider::actionTriggered, this, [this](int action) {
        // Clicks in the groove and keyboard steps arrive here as Other. SliderMove is left out
        // because sliderMoved already reports a drag.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction) {
            OnTrackbar(ScrollCode::Other, mTrackbar->sliderPosition());
        }
    });

    const int dpi = logicalDpiX();
    // Builds one transport button that runs the given member function. Its size is 60 by 50 pixels
    // at 96 dpi, scaled by integer division: at 120 dpi, 50 * 120 / 96 = 62.5 becomes 62, so the
    // button is 75 by 62.
    const auto makeButton = [&](int kind, const QString& tip, void (CPelloraDlg::*action)()) {
        auto* button = new Views::StaticButton(area);
        button->SetDpi(static_cast<float>(dpi));
        button->SetKind(kind);
        button->SetAction([this, action] { (this->*action)(); });
        button->setToolTip(tip);
        button->setFixedSize(60 * dpi / 96, 50 * dpi / 96);
        return button;
    };
    mPlayButton = makeButton(Views::StaticButton::Play, tr("Play"), &CPelloraDlg::Play);
    mPauseButton = makeButton(Views::StaticButton::Pause, tr("Pause"), &CPelloraDlg::Pause);
    mStopButton = makeButton(Views::StaticButton::Stop, tr("Stop"), &CPelloraDlg::Stop);
    mSaveButton =
        makeButton(Views::StaticButton::FilmStrip, tr("Save as Video"), &CPelloraDlg::SaveAsVideo);

    mCurrentTime = new QLabel(QStringLiteral("00:00"), area);
    // "00:30" matches the 30 seconds that ApplyPanelDefaults puts in the duration list.
    mTotalTime = new QLabel(QStringLiteral("00:30"), area);
    mStatus = new QLabel(area);
    QFont statusFont(QStringLiteral("Arial"));
    statusFont.setPixelSize(14);
    statusFont.setItalic(true);
    mStatus->setFont(statusFont);
    mStatus->setWordWrap(true);
    // Lets the user select and copy status texts, such as the path named when the project file is
    // kept aside.
    mStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* times = new QHBoxLayout;
    times->addWidget(mCurrentTime);
    times->addStretch();
    times->addWidget(mTotalTime);
    auto* controls = new QHBoxLayout;
    for (Views::StaticButton* button : {mPlayButton, mPauseButton, mStopButton, mSaveButton}) {
        controls->addWidget(button);
    }
    // The status label takes all the width the buttons leave, and word wrap keeps long lines
    // inside it.
    controls->addWidget(mStatus, 1);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // The preview gets all spare height; the trackbar, time and control rows keep their natural
    // heights.
    layout->addWidget(mPreview, 1);
    layout->addWidget(mTrackbar);
    layout->addLayout(times);
    layout->addLayout(controls);
    return area;
}

QWidget* CPelloraDlg::BuildPanel()
{
    auto* panel = new QWidget(this);
    // The panel is 360 pixels wide at 96 dpi and scales with the screen. The preview area takes
    // the rest of the width.
    panel->setFixedWidth(360 * logicalDpiX() / 96);
    mBackgroundEdit = new QLineEdit(panel);
    mBackgroundSizeEdit = new QLineEdit(panel);
    // The validator only lets digits through, within 0 to 100000. An empty field is still
    // possible, and PanelToSettings then stores 100.
    mBackgroundSizeEdit->setValidator(new QIntValidator(0, 100000, mBackgroundSizeEdit));
    mBackgroundMoving = MakeList(panel, {QT_TR_NOOP("Yes"), QT_TR_NOOP("No")});
    mSinewave = MakeList(panel, {QT_TR_NOOP("Yes"), QT_TR_NOOP("No")});
    // The list is editable, so any number of seconds can be typed. activated fires only when an
    // item is picked, not while typing.
    mDuration = MakeList(panel, {QT_TR_NOOP("Song Duration"), "60"}, true);
    connect(mDuration, &QComboBox::activated, this, &CPelloraDlg::OnDurationSelected);
    mMusicEdit = new QLineEdit(panel);
    // A typed path names one file; the files chosen after the first no longer belong to it.
    connect(mMusicEdit, &QLineEdit::textEdited, this, [this] {
        SetMoreMusic({});
        NoteChange();
    });
    // Stays hidden until SetMoreMusic is given at least one extra file.
    mMoreMusicLabel = new QLabel(panel);
    mMoreMusicLabel->hide();
    mRepeatMusic = new QCheckBox(tr("Repeat music"), panel);
    mBeatCuts = new QCheckBox(tr("Change photos on the beat"), panel);
    mPhotoFrame = MakeList(panel, {QT_TR_NOOP("White"), QT_TR_NOOP("None")});
    // The item order must match kTextureSides, because TextureSizeIndex and PanelToSettings
    // translate between the two by index.
    mTextureSize = MakeList(panel, {QT_TR_NOOP("Auto"), "512 x 512", "1024 x 1024", "2048 x 2048"});
    mTitleEdit = new QLineEdit(panel);
    mPlainEffect = new QCheckBox(tr("Plain Effect"), panel);

    // Builds one panel row: the edit stretches, then the optional note label, then the fixed-width
    // "..." button.
    const auto withBrowse = [panel](QLineEdit* edit, QPushButton* browse, QLabel* note = nullptr) {
        auto* row = new QHBoxLayout;
        browse->setFixedWidth(32);
        row->addWidget(edit);
        if (note) {
            row->addWidget(note);
        }
        row->addWidget(browse);
        return row;
    };
    auto* form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(tr("Background Image:"),
        withBrowse(mBackgroundEdit, MakeCommand(panel, QStringLiteral("..."), this, &CPelloraDlg::BrowseBackground)));
    form->addRow(tr("Background Size(%):"), mBackgroundSizeEdit);
    form->addRow(tr("Background Moving:"), mBackgroundMoving);
    form->addRow(tr("Show Sinewave:"), mSinewave);
    form->addRow(tr("Duration(seconds):"), mDuration);
    form->addRow(tr("Music File:"),
        withBrowse(mMusicEdit, MakeCommand(panel, QStringLiteral("..."), this, &CPelloraDlg::BrowseMusic),
            mMoreMusicLabel));
    form->addRow(QString(), mRepeatMusic);
    form->addRow(QString(), mBeatCuts);
    form->addRow(tr("Show Photo Frame:"), mPhotoFrame);
    form->addRow(tr("Texture Size:"), mTextureSize);
    // A separate label widget is used so the two-line caption can carry the same tooltip as the
    // edit.
    auto* titleLabel = new QLabel(tr("Title Text:\n(Alphanumeric)"), panel);
    titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString titleLetters =
        tr("The slanted 3D title draws A-Z, 0-9, the capital letters of the Latin alphabets "
           "(such as Ä É Ñ Ø Æ Œ Ł Š Ř Ș) and the marks . , ! ? ' \" - & : ; ( ) / +. Small letters "
           "are drawn as capitals. A title with any other character is shown as a plain title.");
    titleLabel->setToolTip(titleLetters);
    mTitleEdit->setToolTip(titleLetters);
    form->addRow(titleLabel, mTitleEdit);
    form->addRow(QString(), mPlainEffect);
    return panel;
}

void CPelloraDlg::ApplyColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPanelColour);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // Buttons and fields keep the desktop's own colours; only the dialog face and its texts change.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Edits, lists and buttons are reset to a default palette so they do not inherit the panel
        // colour and white text. Widgets created after this call would inherit the dialog's
        // palette.
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child) || qobject_cast<QPushButton*>(child)) {
            child->setPalette(QPalette());
        }
    }
}

void CPelloraDlg::ApplyPanelDefaults()
{
    mMusicEdit->clear();
    SetMoreMusic({});
    mRepeatMusic->setChecked(false);
    mBeatCuts->setChecked(false);
    mSinewave->setCurrentIndex(0);
    mPhotoFrame->setCurrentIndex(0);
    mTextureSize->setCurrentIndex(0);
    mTitleEdit->setText(QStringLiteral("Pellora"));
    mBackgroundMoving->setCurrentIndex(0);
    mBackgroundEdit->clear();
    // The background record is cleared together with the edit, so no stale picture record is saved
    // with an empty path.
    mBackground = PhotoInfo{};
    // Sets only the shown text, which matches neither list item, so GetDurationSeconds reads 30
    // from it.
    mDuration->setEditText(QStringLiteral("30"));
    mBackgroundSizeEdit->setText(QStringLiteral("100"));
    mPlainEffect->setChecked(false);
}

void CPelloraDlg::SetDurationText(const QString& seconds)
{
    // When DurationDisplayText gives no value, the list keeps the text it already shows.
    if (const auto shown = DurationDisplayText(seconds)) {
        mDuration->setEditText(*shown);
    }
}

void CPelloraDlg::ApplyShow(const ProjectSettings& project)
{
    // While mRestoring is true, the field changes made here are not counted as the user's edits.
    // It is cleared only once all photos are in.
    mRestoring = true;
    mMusicEdit->setText(Text(project.m_MP3));
    QStringList moreMusic;
    for (const std::u16string& music : project.m_MoreMusic) {
        moreMusic << Text(music);
    }
    SetMoreMusic(moreMusic);
    mRepeatMusic->setChecked(project.m_RepeatMusic);
    mBeatCuts->setChecked(project.m_BeatCuts);
    mTitleEdit->setText(Text(project.m_PlainTextTitle));
    mBackgroundEdit->setText(Text(project.m_OrigBackgroundImage));
    mBackgroundSizeEdit->setText(QString::number(project.m_BackgroundSize));
    // Index 0 is "Yes" and 1 is "No", the order MakeList was given.
    mSinewave->setCurrentIndex(project.m_ShowSinewave ? 0 : 1);
    mBackgroundMoving->setCurrentIndex(project.m_BackgroundMoving ? 0 : 1);
    // Only White selects index 0. Every other stored style, WhiteNoShadow included, shows as
    // "None".
    mPhotoFrame->setCurrentIndex(project.m_PhotoFrame == static_cast<std::int32_t>(PhotoFrameStyle::White) ? 0 : 1);
    mTextureSize->setCurrentIndex(TextureSizeIndex(project.m_TextureSize));
    // The background record is rebuilt from the stored fields instead of being read from the
    // picture again.
    mBackground = PhotoInfo{};
    mBackground.OrigImage = project.m_OrigBackgroundImage;
    mBackground.Image = project.m_BackgroundImage;
    mBackground.Dim = project.m_BackgroundDim;
    mBackground.Width = project.m_BackgroundWidth;
    mBackground.Height = project.m_BackgroundHeight;
    mBackground.ModifiedLow = project.m_BackgroundTimeLow;
    mBackground.ModifiedHigh = project.m_BackgroundTimeHigh;
    SetDurationText(QString::number(project.m_Duration));
    mPlainEffect->setChecked(project.m_PlainTitleEffect);

    // The records and the strip's cells are cleared together, so ids and cells stay matched one to
    // one.
    mPhotoList.clear();
    mPhotoView->ClearCells();
    QStringList skipped;
    for (std::size_t i = 0; i < project.m_OrigImages.size(); ++i) {
        const std::u16string& photo = project.m_OrigImages[i];
        // A brightness list shorter than the photo list gives 100 to the rest: with 5 photos and 3
        // values, photos 4 and 5 get 100.
        const std::int32_t brightness = i < project.m_Brightness.size() ? project.m_Brightness[i] : 100;
        // A missing file stays in the show as a cell marked missing, with its brightness, circles
        // and credit. A file that exists can still be skipped by AddPhoto if it is not a picture.
        if (IsExistingFile(photo)) {
            AddPhoto(photo, brightness, project.GetCirclesInfo(photo), project.GetEndCreditInfo(photo), skipped);
        } else {
            AddMissingPhoto(photo, brightness, project.GetCirclesInfo(photo), project.GetEndCreditInfo(photo));
        }
    }
    // The warnings replace the status text, and the music problems are added below them.
    ShowWarnings(skipped);
    SayMusicProblems();
    mRestoring = false;
    // The snapshot is taken after mRestoring is cleared, so it records the state of the show just
    // as it was loaded.
    mShown = ShowSnapshot();
}

void CPelloraDlg::KeepUnreadableProject()
{
    // The window writes its project when it closes; a file it could not read is moved aside first,
    // so that whatever it held is not lost.
    const std::filesystem::path project = ToPath(ProjectPath());
    // The suffix is added to the whole file name, extension included.
    std::filesystem::path kept = project;
    kept += ".unreadable";
    std::error_code error;
    // The error_code overload reports failure instead of throwing. If the rename fails, the status
    // names the original file; otherwise it names the kept one.
    std::filesystem::rename(project, kept, error);
    mStatus->setText(error ? tr("The project file %1 cannot be read.").arg(Text(FromPath(project)))
                           : tr("The project file could not be read; it was kept as %1.")
                                 .arg(Text(FromPath(kept))));
}

// --- photos ---------------------------------------------------------------------------------

PhotoInfo* CPelloraDlg::FindPhoto(const std::u16string& path)
{
    // The match is an exact string comparison, so the same file spelled another way counts as a
    // different photo.
    const auto found =
        std::find_if(mPhotoList.begin(), mPhotoList.end(), [&](const PhotoInfo& p) { return p.OrigImage == path; });
    return found == mPhotoList.end() ? nullptr : &*found;
}

void CPelloraDlg::ConnectStrip()
{
    // A static empty value, so the reference returned for an unknown path stays valid after the
    // lambda returns.
    static const CirclesInfo kNoCircles;
    Views::PhotoListCallbacks callbacks;
    callbacks.deleteById = [this](std::int32_t id) {
        // Removes every record that has this id; the strip deletes its cell itself.
        std::erase_if(mPhotoList, [id](const PhotoInfo& p) { return p.Id == id; });
    };
    callbacks.pathById = [this](std::int32_t id) {
        const auto found =
            std::find_if(mPhotoList.begin(), mPhotoList.end(), [id](const PhotoInfo& p) { return p.Id == id; });
        // An unknown id gives an empty path.
        return found == mPhotoList.end() ? std::u16string() : found->OrigImage;
    };
    callbacks.circlesByPath = [this](const std::u16string& path) -> const CirclesInfo& {
        const PhotoInfo* photo = FindPhoto(path);
        return photo ? photo->Circles : kNoCircles;
    };
    callbacks.setCircles = [this](const std::u16string& path, const CirclesInfo& circles) {
        // An empty path or an unknown photo is ignored. Only Points and ImagePath are copied, so
        // any other field of the stored circles is kept.
        if (PhotoInfo* photo = FindPhoto(path); photo && !path.empty()) {
            photo->Circles.Points = circles.Points;
            photo->Circles.ImagePath = circles.ImagePath;
        }
    };
    callbacks.endCreditByPath = [this](const std::u16string& path) {
        const PhotoInfo* photo = FindPhoto(path);
        // Returns a copy, and a default EndCreditInfo for a path not in the show.
        return photo ? photo->EndCredit : EndCreditInfo{};
    };
    callbacks.setEndCredit = [this](const EndCreditInfo& credit) {
        // The credit is matched to a photo by the ImagePath it carries.
        if (PhotoInfo* photo = FindPhoto(credit.ImagePath)) {
            photo->EndCredit = credit;
        }
    };
    callbacks.photoByPath = [this](const std::u16string& path) -> const PhotoInfo& {
        return FindPhotoInfo(mPhotoList, path);
    };
    mPhotoView->SetCallbacks(std::move(callbacks));
}

void CPelloraDlg::BrowsePhotos()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Add a photo"), QString(),
        tr("JPG Files (*.jpg *.jpeg *.JPG *.JPEG);;PNG Files (*.png *.PNG)"));
    if (!paths.isEmpty()) {
        // Appending lets a second choice made before the timer fires join the first. The photos
        // are then added together, at the end of the list.
        mPendingPhotos += paths;
        mAddPhotoTimer.start();
    }
}

void CPelloraDlg::AddPhotos(const QStringList& paths)
{
    mPendingPhotos += paths;
    // Adds at once, without waiting for the timer; any photos still queued by the file dialog are
    // taken in the same pass.
    ProcessPendingPhotos();
}

void CPelloraDlg::DropFiles(const QStringList& paths, std::size_t index)
{
    QStringList photos;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // The first show file in the drop is opened, case-insensitively by suffix, and everything
        // else in the drop is ignored, including photos already collected.
        if (file.suffix().compare(QLatin1String("pellora"), Qt::CaseInsensitive) == 0) {
            OpenShowFile(file.absoluteFilePath());
            return;
        }
        if (!file.isDir()) {
            // A plain file is taken whatever its extension. AddPhoto then skips it with a warning
            // if it cannot be read as a picture.
            photos << file.absoluteFilePath();
            continue;
        }
        // A folder brings the photos Add Photo offers, by name, and leaves its other files alone.
        const QDir folder(path);
        // Only the folder's own files are taken, not its subfolders. Without QDir::CaseSensitive
        // the name filters also match names such as PHOTO.JPG.
        for (const QString& name : folder.entryList(
                 {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                 QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
            photos << folder.absoluteFilePath(name);
        }
    }
    mPendingPhotos += photos;
    ProcessPendingPhotos(index);
}

void CPelloraDlg::MovePhotos(const std::vector<std::int32_t>& ids, std::size_t index)
{
    // The records and the strip's cells are moved the same way, so their orders stay in step.
    Views::MoveItems(mPhotoList, ids, index, [](const PhotoInfo& photo) { return photo.Id; });
    mPhotoView->MoveCells(ids, index);
    NoteChange();
}

void CPelloraDlg::ProcessPendingPhotos(std::size_t index)
{
    // Stopping the timer here means a direct call also takes the photos queued by the file dialog,
    // and the timer cannot fire later on an empty queue.
    mAddPhotoTimer.stop();
    // Ids only grow, so every photo added in this pass has an id of at least firstNew.
    const std::int32_t firstNew = mNextPhotoId;
    QStringList skipped;
    for (const QString& path : std::as_const(mPendingPhotos)) {
        // Because photos are added one at a time, a path listed twice in one batch is also
        // reported as already in the show.
        if (FindPhoto(Text(path)) != nullptr) {
            skipped << tr("%1 is already in the show.").arg(QFileInfo(path).fileName());
            continue;
        }
        AddPhoto(Text(path), 100, {}, {}, skipped);
    }
    mPendingPhotos.clear();
    ShowWarnings(skipped);
    // An index at or past the end leaves the new photos where they were appended. Example: with 5
    // photos, dropping 3 at index 2 gives 8 records, and the 3 new ids are moved to position 2.
    if (index < mPhotoList.size()) {
        std::vector<std::int32_t> added;
        for (const PhotoInfo& photo : mPhotoList) {
            if (photo.Id >= firstNew) {
                added.push_back(photo.Id);
            }
        }
        Views::MoveItems(mPhotoList, added, index, [](const PhotoInfo& photo) { return photo.Id; });
        mPhotoView->MoveCells(added, index);
    }
    // The change is noted even when every photo was skipped.
    NoteChange();
}

void CPelloraDlg::AddPhoto(const std::u16string& path, std::int32_t brightness, const CirclesInfo& circles,
    const EndCreditInfo& endCredit, QStringList& skipped)
{
    const FileTimeHalves written = GetFileWriteTime(path);
    // A zero write time is taken as a missing file. QImageReader then checks that the content
    // really is a picture format it can read.
    if ((written.Low == 0 && written.High == 0) || !QImageReader(Text(path)).canRead()) {
        skipped << tr("Skipped %1: it cannot be read as a picture.").arg(QFileInfo(Text(path)).fileName());
        return;
    }
    // A photo is in the show once: the record it has, with its end credit and circles, stays.
    if (FindPhoto(path) != nullptr) {
        return;
    }
    // The thumbnail is written before the record is made, so the strip's cell can show it straight
    // away.
    const std::u16string thumbnail = ThumbnailPathFor(GetThumbnailFolder(), path);
    MakeThumbnail(path, thumbnail);
    PhotoInfo photo;
    photo.OrigImage = path;
    photo.Thumbnail = thumbnail;
    photo.Id = mNextPhotoId;
    photo.Brightness = brightness;
    photo.Circles = circles;
    photo.EndCredit = endCredit;
    mPhotoList.push_back(photo);
    mPhotoView->AddCell(photo.Id, thumbnail, path);
    // The id is used up only after a photo is accepted, so skipped files leave no gaps in the ids.
    ++mNextPhotoId;
}

void CPelloraDlg::AddMissingPhoto(const std::u16string& path, std::int32_t brightness, const CirclesInfo& circles,
    const EndCreditInfo& endCredit)
{
    PhotoInfo photo;
    photo.OrigImage = path;
    photo.Thumbnail = ThumbnailPathFor(GetThumbnailFolder(), path);
    // No check is made on the file. The final true in AddCell marks the cell as missing, and it
    // still takes an id.
    photo.Id = mNextPhotoId++;
    photo.Brightness = brightness;
    photo.Circles = circles;
    photo.EndCredit = endCredit;
    mPhotoList.push_back(photo);
    mPhotoView->AddCell(photo.Id, photo.Thumbnail, path, true);
}

void CPelloraDlg::DeletePhoto()
{
    // Without a selected cell the user is told to select one first. Otherwise the strip deletes
    // its own selection.
    if (!mPhotoView->SelectedCell()) {
        Views::ShowMessage(this, tr(kNoSelection), tr("Error"), QMessageBox::Information);
        return;
    }
    mPhotoView->DeleteSelection();
}

void CPelloraDlg::DeleteAllPhotos()
{
    mPhotoList.clear();
    mPhotoView->RemoveAllCells();
}

void CPelloraDlg::BrowseBackground()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
        tr("JPEG files (*.jpg *.jpeg);;PNG files (*.png);;All files (*)"));
    if (!path.isEmpty()) {
        ChooseBackground(path);
    }
}

void CPelloraDlg::ChooseBackground(const QString& path)
{
    mBackgroundEdit->setText(path);
    // The picture record is rebuilt only when the file has a write time. Otherwise the old record
    // stays while the edit shows the new path, and PanelToSettings rebuilds it if the file appears
    // later.
    const FileTimeHalves written = GetFileWriteTime(Text(path));
    if (written.Low != 0 || written.High != 0) {
        mBackground = MakeBackgroundPhotoInfo(Text(path));
    }
    NoteChange();
}

void CPelloraDlg::BrowseMusic()
{
    // The first filter, covering all music types, is the one selected when the dialog opens.
    const QString filters = tr("Music files (*.mp3 *.aac *.m4a *.ogg *.oga *.opus *.flac *.wav)")
        + QStringLiteral(";;") + tr("MP3 Files (*.mp3);;AAC files (*.aac *.m4a)");
    const QStringList paths = QFileDialog::getOpenFileNames(this, QString(), QString(), filters);
    if (!paths.isEmpty()) {
        ChooseMusic(paths);
    }
}

void CPelloraDlg::ChooseMusic(const QStringList& paths)
{
    // The files chosen together are one step of the history.
    mRestoring = true;
    // The first file goes in the edit and the rest become the extra music. An empty list would set
    // an empty edit.
    mMusicEdit->setText(paths.value(0));
    SetMoreMusic(paths.mid(1));
    mRestoring = false;
    NoteChange();
    // Old messages are cleared, so only the problems of the new files are shown.
    mStatus->clear();
    SayMusicProblems();
}

QStringList CPelloraDlg::MusicFiles() const
{
    // Extra music counts only while the edit holds a path: "a.mp3" with [b, c] gives [a.mp3, b,
    // c], and an empty edit gives nothing.
    return mMusicEdit->text().isEmpty() ? QStringList() : QStringList{mMusicEdit->text()} + mMoreMusic;
}

void CPelloraDlg::SetMoreMusic(const QStringList& paths)
{
    mMoreMusic = paths;
    // %n picks the plural form, as in "+ 2 more". With no paths the label is hidden.
    mMoreMusicLabel->setText(tr("+ %n more", nullptr, static_cast<int>(paths.size())));
    mMoreMusicLabel->setToolTip(paths.join(QLatin1Char('\n')));
    mMoreMusicLabel->setVisible(!paths.isEmpty());
}

QStringList CPelloraDlg::MusicProblems() const
{
    QStringList lines;
    for (const QString& music : MusicFiles()) {
        // toStdString converts to UTF-8. An empty result means the file has no problem.
        const std::string problem = Export::MusicProblem(music.toStdString());
        if (!problem.empty()) {
            lines << tr("The music cannot be played: %1").arg(QString::fromStdString(problem));
        }
    }
    return lines;
}

void CPelloraDlg::SayMusicProblems()
{
    for (const QString& line : MusicProblems()) {
        AddStatusLine(line);
    }
}

void CPelloraDlg::AddStatusLine(const QString& line)
{
    const QString shown = mStatus->text();
    // Each line is added below the text already shown, not in its place.
    mStatus->setText(shown.isEmpty() ? line : shown + QLatin1Char('\n') + line);
}

// --- duration and project -------------------------------------------------------------------

std::int32_t CPelloraDlg::SongSeconds(const QStringList& paths)
{
    // The length is kept for the last path list asked about. The files are opened again only when
    // that list changes.
    if (paths != mSongLengthPaths) {
        Mp3 player;
        player.Open(paths);
        // The value is divided and truncated: a Duration of 1,835,000,000 gives 183.
        mSongLength = static_cast<std::int32_t>(player.Duration() / 10000000);
        mSongLengthPaths = paths;
    }
    return mSongLength;
}

std::int32_t CPelloraDlg::GetDurationSeconds()
{
    const QString text = Views::ChoiceText(mDuration);
    QString seconds = text;
    // "Song Duration" uses the length of all the music files, but only the first file is checked
    // for existence. Without it, the duration becomes 30.
    if (text == QLatin1String("Song Duration")) {
        const QString music = mMusicEdit->text();
        seconds = music.isEmpty() || !IsExistingFile(Text(music)) ? QStringLiteral("30")
                                                                  : QString::number(SongSeconds(MusicFiles()));
    }
    // The result is also kept in mDurationSeconds.
    mDurationSeconds = DurationFromText(seconds);
    return mDurationSeconds;
}

void CPelloraDlg::OnDurationSelected(int index)
{
    // Only the Song Duration item is checked, by its data, so a translated label does not affect
    // the match.
    if (mDuration->itemData(index).toString() != QLatin1String("Song Duration")) {
        return;
    }
    const QString music = mMusicEdit->text();
    QString problem;
    if (music.isEmpty()) {
        problem = tr("no MP3 file is set!");
    } else if (!IsExistingFile(Text(music))) {
        problem = tr("MP3 file cannot be read!");
    } else {
        return;
    }
    Views::ShowMessage(this,
        tr("Duration is set to Song duration\nbut %1\nDuration is set to 30 seconds!").arg(problem),
        tr("Duration error!"), QMessageBox::Warning);
    // Moves the list to its second item after the warning.
    mDuration->setCurrentIndex(1);
}

bool CPelloraDlg::PlainFontAvailable()
{
    // The font list is read once; later calls reuse the cached answer.
    if (!mPlainFontKnown) {
        mPlainFontAvailable = QFontDatabase::families().contains(QStringLiteral("Brush Script MT"));
        mPlainFontKnown = true;
    }
    return mPlainFontAvailable;
}

bool CPelloraDlg::PanelToSettings(ProjectSettings& settings)
{
    // The preview's size in pixels is saved as the show's screen size.
    const QSize previewSize = mPreview->PixelSize();
    settings.m_ScreenWidth = previewSize.width();
    settings.m_ScreenHeight = previewSize.height();
    settings.m_MP3 = Text(mMusicEdit->text());
    settings.m_MoreMusic.clear();
    // mid(1) drops the main file. When the edit is empty, MusicFiles is empty, so no extra music
    // is stored either.
    for (const QString& music : MusicFiles().mid(1)) {
        settings.m_MoreMusic.push_back(Text(music));
    }
    settings.m_RepeatMusic = mRepeatMusic->isChecked();
    settings.m_BeatCuts = mBeatCuts->isChecked();
    const QString frame = Views::ChoiceText(mPhotoFrame);
    // Any text other than "None" or "WhiteNoShadow" is stored as White.
    settings.m_PhotoFrame = static_cast<std::int32_t>(frame == QLatin1String("None") ? PhotoFrameStyle::None
            : frame == QLatin1String("WhiteNoShadow")                                ? PhotoFrameStyle::WhiteNoShadow
                                                                                     : PhotoFrameStyle::White);
    // max turns the -1 of an empty selection into 0 ("Auto"). at() relies on the list having
    // exactly as many items as kTextureSides.
    settings.m_TextureSize = kTextureSides.at(static_cast<std::size_t>(std::max(mTextureSize->currentIndex(), 0)));
    settings.m_Duration = static_cast<std::uint32_t>(GetDurationSeconds());
    settings.m_PlainTextTitle = Text(mTitleEdit->text());
    settings.m_BackgroundMoving = Views::ChoiceText(mBackgroundMoving) == QLatin1String("Yes");
    // "250" gives 250. Empty, non-numeric or too large text gives 100.
    const auto size = capi::csv::parse_uint(mBackgroundSizeEdit->text().toStdString());
    settings.m_BackgroundSize = size && *size <= INT32_MAX ? static_cast<std::int32_t>(*size) : 100;
    settings.m_OrigBackgroundImage = Text(mBackgroundEdit->text());
    settings.m_ShowSinewave = Views::ChoiceText(mSinewave) == QLatin1String("Yes");
    settings.m_PlainTitleEffect = mPlainEffect->isChecked();
    settings.m_PlainFontAvailable = PlainFontAvailable();
    const std::u16string dataFolder = GetDataFolder();
    // The built-in background's full path. If the join fails, the bare file name is used.
    const std::u16string builtIn = JoinPath(dataFolder, u"BlackWood.jpg").value_or(u"BlackWood.jpg");
    // An empty edit and the built-in picture's path both select the built-in background.
    if (settings.m_OrigBackgroundImage.empty() || settings.m_OrigBackgroundImage == builtIn) {
        settings.SetBuiltInBackground(dataFolder);
    } else {
        // A path typed into the edit, rather than chosen with "...", still needs its picture's record.
        if (mBackground.OrigImage != settings.m_OrigBackgroundImage && IsExistingFile(settings.m_OrigBackgroundImage)) {
            mBackground = MakeBackgroundPhotoInfo(settings.m_OrigBackgroundImage);
        }
        settings.SetBackground(mBackground);
    }
    settings.SetPhotoList(mPhotoList);
    // Always reports success; SaveProjectFromPanel ignores the result anyway.
    return true;
}

bool CPelloraDlg::SaveProjectFromPanel()
{
    ProjectSettings settings;
    PanelToSettings(settings);
    // The data folder is created first because Delete Cache can remove it while the program runs.
    MakeDataFolder();
    return settings.Save(ProjectPath());
}

void CPelloraDlg::ShowWarnings(const QStringList& lines)
{
    // An empty list leaves the status as it is; otherwise the lines replace it.
    if (!lines.isEmpty()) {
        mStatus->setText(lines.join(QLatin1Char('\n')));
    }
}

QStringList CPelloraDlg::Lines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines) {
        // Each line is read as UTF-8.
        texts << QString::fromStdString(line);
    }
    return texts;
}

// --- application commands -------------------------------------------------------------------

void CPelloraDlg::DeleteCache()
{
    const std::u16string folder = GetDataFolder();
    // Does nothing when the data folder does not exist.
    if (!IsExistingFolder(folder)) {
        return;
    }
    try {
        // A failed removal throws runtime_error, which is caught below and shown as an error
        // message.
        RemoveFolderTree(folder);
        Views::ShowMessage(this, tr("Cache cleared!\nPlease close Pellora!"),
            tr("Information!"), QMessageBox::Warning);
    } catch (const std::runtime_error&) {
        Views::ShowMessage(this, tr("Cannot clear cache!"), tr("Error!"), QMessageBox::Critical);
    }
}

void CPelloraDlg::Support()
{
    CAboutDlg about(this);
    about.exec();
}

void CPelloraDlg::SetTabOrderAndNames()
{
    mPlayButton->setAccessibleName(tr("Play"));
    mPauseButton->setAccessibleName(tr("Pause"));
    mStopButton->setAccessibleName(tr("Stop"));
    mSaveButton->setAccessibleName(tr("Save as Video"));
    mPreview->setAccessibleName(tr("Preview"));
    // The filter sends the preview's key presses and drops to eventFilter below.
    mPreview->setAcceptDrops(true);
    mPreview->installEventFilter(this);
    // Reading order: the commands along the top, the strip, the preview and its controls, the panel
    // row by row (a field before its "..." button).
    QList<QWidget*> order;
    // The command row's direct children come in the order they were created. Only widgets that
    // take Tab focus are kept.
    for (QWidget* child : mAddCircles->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus) {
            order << child;
        }
    }
    order << mPhotoView << mPreview << mTrackbar << mPlayButton << mPauseButton << mStopButton << mSaveButton;
    // The panel's form layout; with any other layout, the panel rows are left out of the order.
    const auto* form = qobject_cast<QFormLayout*>(mBackgroundEdit->parentWidget()->layout());
    for (int row = 0; form != nullptr && row < form->rowCount(); ++row) {
        QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
        if (field != nullptr && field->widget() != nullptr) {
            order << field->widget();
        }
        // A row built by withBrowse is a nested layout, so its edit, note and "..." button are
        // added in the row's own order.
        for (int i = 0; field != nullptr && field->layout() != nullptr && i < field->layout()->count(); ++i) {
            if (QWidget* widget = field->layout()->itemAt(i)->widget()) {
                order << widget;
            }
        }
    }
    // Chaining each pair of neighbours gives the whole order.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

bool CPelloraDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mPreview) {
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            // Space toggles between playing and paused, and the key is not passed on.
            mState == PreviewState::Playing ? Pause() : Play();
            return true;
        }
        break;
    case QEvent::DragEnter:
        // Only drags that carry URLs are accepted, so other drags show no drop cursor on the
        // preview.
        if (static_cast<QDragEnterEvent*>(event)->mimeData()->hasUrls()) {
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QStringList paths;
        for (const QUrl& url : drop->mimeData()->urls()) {
            // Only local files are taken; other URLs are dropped silently.
            if (url.isLocalFile()) {
                paths << url.toLocalFile();
            }
        }
        drop->acceptProposedAction();
        // Files dropped on the preview are added at the end of the photo list.
        DropFiles(paths, mPhotoList.size());
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CPelloraDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the whole program, as the window is a dialog; Delete belongs to the strip.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPelloraDlg::reject()
{
    // With a named show open, MayLeaveShow can cancel closing, and the window then stays open.
    if (!mShowPath.isEmpty() && !MayLeaveShow(false)) {
        return;
    }
    mAddPhotoTimer.stop();
    Stop();
    // After "Delete Cache" the data folder stays gone until the next start, as the user was told.
    if (mShowPath.isEmpty() && IsExistingFolder(GetDataFolder())) {
        // An untitled show is kept only while the data folder exists.
        KeepUntitledShow();
    }
    // Runs on every close that gets this far, just before the dialog is closed.
    RemoveRecovery();
    QDialog::reject();
}

} // namespace Pellora::Desktop
