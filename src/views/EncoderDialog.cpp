// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EncoderDialog.h"

#include "export/OutputTarget.h"
#include "export/VideoEncoder.h"
#include "project/Paths.h"
#include "project/ProjectSettings.h"
#include "views/Choices.h"
#include "views/EncoderSettings.h"
#include "views/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Pellora::Views {

namespace {

// The items' English texts are what the export settings parse; the user sees them translated.
QComboBox* MakeCombo(QWidget* parent, std::initializer_list<const char*> items, int selected)
{
    auto* combo = new QComboBox(parent);
    // The list is editable, so values outside the list can be typed. ChoiceText then returns the
    // typed text.
    combo->setEditable(true);
    // Uses this dialog's class name as the translation context, which is where its QT_TR_NOOP
    // texts are translated.
    AddChoices(combo, EncoderDialog::staticMetaObject.className(), items);
    // selected is an index into items. For example, {"30", "60"} with 1 starts on 60.
    combo->setCurrentIndex(selected);
    return combo;
}

QString QualityText(int position)
{
    // For example, position 75 gives "75%".
    return QString::number(position) + QLatin1Char('%');
}

// The offered sizes under a heading per shape; the headings cannot be chosen. Any other even size
// can still be typed.
QComboBox* MakeResolutionCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // The combo's own model is used as a QStandardItemModel, so heading items with their own flags
    // and font can be appended.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    for (const FrameShape& shape : OfferedFrameShapes()) {
        auto* heading = new QStandardItem(shape.name);
        // With no flags, the heading can be neither selected nor enabled.
        heading->setFlags(Qt::NoItemFlags);
        QFont bold = combo->font();
        bold.setBold(true);
        heading->setFont(bold);
        model->appendRow(heading);
        // Each shape's sizes are appended after its heading, so they sit under it in the list.
        combo->addItems(shape.sizes);
    }
    // 1280x720 is found by text. If it were missing, findText would give -1 and leave no item
    // current.
    combo->setCurrentIndex(combo->findText(QStringLiteral("1280x720")));
    return combo;
}

} // namespace

EncoderDialog::EncoderDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Video Encoding"));
    BuildControls();
    // FillCodecs must run after BuildControls because it uses the codec list and the hardware box.
    FillCodecs();
}

EncoderDialog::~EncoderDialog() = default;

void EncoderDialog::BuildControls()
{
    mOutputEdit = new QLineEdit(this);
    mOutputEdit->setMinimumWidth(280);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, &EncoderDialog::BrowseOutput);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(mOutputEdit);
    outputRow->addWidget(browse);

    mCodecList = new QComboBox(this);
    mResolutionBox = MakeResolutionCombo(this);
    mFpsBox = MakeCombo(this, {"30", "60"}, 1);
    mBitRateEdit = new QLineEdit(QStringLiteral("4000000"), this);
    mHardwareBox = new QCheckBox(tr("H/W Accelerated:   "), this);
    // The box starts ticked. FillCodecs unticks and disables it when no hardware H.264 encoder is
    // found.
    mHardwareBox->setChecked(true);
    connect(mHardwareBox, &QCheckBox::clicked, this, &EncoderDialog::OnHardwareClicked);
    // Only "Default" is marked for translation; the digits are shown as they are.
    mThreadsBox = MakeCombo(this, {QT_TR_NOOP("Default"), "1", "2", "3", "4"}, 0);
    mSpeedBox = MakeCombo(this,
        {QT_TR_NOOP("Equal Speed/Quality"), QT_TR_NOOP("Fastest Speed"), QT_TR_NOOP("Faster Speed"),
            QT_TR_NOOP("Fast Speed"), QT_TR_NOOP("Best Quality"), QT_TR_NOOP("Better Quality"),
            QT_TR_NOOP("Good Quality")},
        0);
    // Starts on "Quality", so the quality slider is enabled at first whenever tuning applies.
    mRateModeBox = MakeCombo(this, {QT_TR_NOOP("Variable Bitrate"), QT_TR_NOOP("Constant Bitrate"), QT_TR_NOOP("Quality")}, 2);
    // currentTextChanged also fires for typed edits, so the enabled states follow whatever is
    // typed.
    connect(mRateModeBox, &QComboBox::currentTextChanged, this, &EncoderDialog::OnRateModeChanged);
    mQualitySlider = new QSlider(Qt::Horizontal, this);
    mQualitySlider->setRange(0, 100);
    mQualitySlider->setValue(Export::ExportJob::kDefaultQuality);
    mQualityLabel = new QLabel(QualityText(Export::ExportJob::kDefaultQuality), this);
    mQualityLabel->setMinimumWidth(40);
    // The label follows the slider on every change.
    connect(mQualitySlider, &QSlider::valueChanged, this,
        [this](int position) { mQualityLabel->setText(QualityText(position)); });
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(mQualitySlider);
    qualityRow->addWidget(mQualityLabel);

    auto* form = new QFormLayout;
    form->addRow(tr("Video File:"), outputRow);
    form->addRow(tr("Codec:"), mCodecList);
    form->addRow(tr("Resolution:"), mResolutionBox);
    form->addRow(tr("FPS:"), mFpsBox);
    form->addRow(tr("Bytes per second:"), mBitRateEdit);
    form->addRow(QString(), mHardwareBox);
    form->addRow(tr("Number of Threads:"), mThreadsBox);
    form->addRow(tr("Speed VS Quality:"), mSpeedBox);
    form->addRow(tr("Rate Mode:"), mRateModeBox);
    form->addRow(tr("Quality:"), qualityRow);

    auto* note = new QLabel(tr("Note: No music would be played during encoding."), this);
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setPixelSize(14);
    noteFont.setItalic(true);
    note->setFont(noteFont);

    mEncodeButton = new QPushButton(tr("Encode"), this);
    mEncodeButton->setDefault(true);
    connect(mEncodeButton, &QPushButton::clicked, this, &EncoderDialog::Encode);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mEncodeButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons);
}

void EncoderDialog::FillCodecs()
{
    // H264 is always index 0 and HEVC, when offered, is index 1. OnHardwareClicked and
    // JobFromControls read the codec by these indices.
    mCodecList->addItem(QStringLiteral("H264"));
    // libx265 counts: HEVC is offered whenever any HEVC encoder opens, not only a hardware one.
    if (Export::VideoEncoder::HasHevcEncoder(false) || Export::VideoEncoder::HasHevcEncoder(true)) {
        mCodecList->addItem(QStringLiteral("HEVC"));
    }
    mCodecList->setCurrentIndex(0);
    // The tuning controls stay usable without hardware: the software encoders honour them too.
    if (!Export::VideoEncoder::HasHardwareH264Encoder()) {
        // With the box disabled, TuningApplies holds even though the box is unticked.
        mHardwareBox->setChecked(false);
        mHardwareBox->setEnabled(false);
    }
    // Sets the first enabled states of the tuning controls.
    UpdateTuningControls();
}

void EncoderDialog::BrowseOutput()
{
    QFileDialog dialog(this, tr("Name of the video file"), QString(),
        tr("H264 Video Files (*.mp4)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("mp4"));
    // Suggests a name. The default suffix adds ".mp4" when the chosen name has no suffix.
    dialog.selectFile(tr("MySavedVideo"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // A chosen file still passes the same check as Encode before it is put into the edit.
        ChooseOutput(dialog.selectedFiles().front());
    }
}

void EncoderDialog::SetShow(ProjectSettings show, std::filesystem::path showFile)
{
    // Kept for OutputProblem's check of the show's inputs and for building the session.
    mShow = std::move(show);
    mShowFile = std::move(showFile);
}

QString EncoderDialog::OutputProblem(const std::filesystem::path& path) const
{
    // The save dialog has asked before replacing a file, so an existing one may be overwritten.
    const Export::OutputRefusal refusal =
        Export::CheckOutputTarget(path, Export::OutputKind::Video, Export::ShowInputs(mShow, mShowFile), true);
    // A refusal that tests false means the target is accepted, and the empty string means "no
    // problem".
    if (!refusal) {
        return {};
    }
    // An unwritable target gets a fixed message. Any other refusal shows the checker's own line.
    if (refusal.unwritable) {
        return tr("Access denied!\nIt cannot be saved!\nChoose another file!");
    }
    return tr("The video cannot be saved there:\n%1\nChoose another file!").arg(QString::fromStdString(refusal.line));
}

void EncoderDialog::ChooseOutput(const QString& path)
{
    // On a problem the message is shown and the edit keeps its previous text.
    if (const QString problem = OutputProblem(ToPath(path.toStdU16String())); !problem.isEmpty()) {
        ShowMessage(this, problem, tr("Error"));
        return;
    }
    mOutputEdit->setText(path);
}

void EncoderDialog::OnHardwareClicked(bool ticked)
{
    // Unticking while HEVC (index 1) is chosen and HasHevcEncoder(true) reports none shows the
    // warning and ticks the box again. setChecked does not emit clicked, so this handler does not
    // run again.
    if (!ticked && mCodecList->currentIndex() == 1 && !Export::VideoEncoder::HasHevcEncoder(true)) {
        ShowMessage(this, tr("Your system do not have software HEVC encoder"), tr("Warning"),
            QMessageBox::Warning);
        mHardwareBox->setChecked(true);
    }
    UpdateTuningControls();
}

void EncoderDialog::OnRateModeChanged()
{
    // Ignores the new text, because UpdateTuningControls reads the rate mode itself.
    UpdateTuningControls();
}

bool EncoderDialog::TuningApplies() const
{
    // Without hardware the software encoder takes the tuning; with hardware, unticking the box asks
    // for the software encoder with its own defaults.
    return mHardwareBox->isChecked() || !mHardwareBox->isEnabled();
}

void EncoderDialog::UpdateTuningControls()
{
    // Ticked means tuning applies. Unticked but enabled means it does not. Disabled, which means
    // no hardware, means it does.
    const bool tuning = TuningApplies();
    // Compares the English text, so the result does not depend on the UI language.
    const bool quality = tuning && ChoiceText(mRateModeBox) == QLatin1String("Quality");
    mThreadsBox->setEnabled(tuning);
    mSpeedBox->setEnabled(tuning);
    mRateModeBox->setEnabled(tuning);
    mQualitySlider->setEnabled(quality);
    mQualityLabel->setEnabled(quality);
}

Export::ExportJob EncoderDialog::JobFromControls() const
{
    Export::ExportJob job;
    // The parsers receive the English item text, or the typed text when it matches no item.
    job.mWorkerThreads = ThreadsFromText(ChoiceText(mThreadsBox));
    job.mQualityVsSpeed = SpeedFromText(ChoiceText(mSpeedBox));
    job.mRateMode = RateModeFromText(ChoiceText(mRateModeBox));
    job.mQuality = mQualitySlider->value();
    job.mBitRate = BitRateFromText(mBitRateEdit->text());
    // Index 0 is H264, so any other index asks for HEVC.
    job.mH264 = mCodecList->currentIndex() == 0;
    // The job applies the tuning only when it may prefer hardware; without any, it falls back to the
    // software encoder and tunes that.
    job.mHardware = TuningApplies();
    return job;
}

Export::ShowOverrides EncoderDialog::OverridesFromControls() const
{
    Export::ShowOverrides overrides;
    // Resolution and FPS are not part of the job. They are handed to the session as overrides of
    // the show's own values.
    overrides.mSize = ResolutionFromText(ChoiceText(mResolutionBox));
    overrides.mFPS = FpsFromText(ChoiceText(mFpsBox));
    return overrides;
}

void EncoderDialog::Encode()
{
    // The path is cut to 260 characters before any check, so the checks and the export see the
    // same path.
    const QString output = mOutputEdit->text().left(260);
    if (output.isEmpty()) {
        ShowMessage(this, tr("This video file path is not specified!"), tr("Error"));
        return;
    }
    Export::ExportJob job = JobFromControls();
    const std::filesystem::path outputPath = ToPath(output.toStdU16String());
    // The target is checked again here because the edit can be typed into directly, bypassing
    // ChooseOutput.
    if (const QString problem = OutputProblem(outputPath); !problem.isEmpty()) {
        ShowMessage(this, problem, tr("Error"));
        return;
    }
    job.mProjectPath = mShowFile;
    job.mBeatCache = mBeatCache;
    job.mOutputPath = outputPath;
    // Kept so the caller can still read the output path after the dialog closes.
    mOutputPath = outputPath;
    mSession = std::make_unique<Export::ExportSession>(job, mShow, OverridesFromControls());
    // The export is started before the dialog closes. The caller then takes it with TakeSession.
    mSession->Start();
    accept();
}

std::unique_ptr<Export::ExportSession> EncoderDialog::TakeSession()
{
    // Moves the session out and leaves mSession empty, so a second call returns null.
    return std::move(mSession);
}

} // namespace Pellora::Views
