// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportSession.h"

#include <QDialog>

#include <filesystem>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace Pellora::Views {

// "Video Encoding": the output file, codec, size, frame rate, bit rate and encoder tuning of an
// export of the show it is handed. Encode starts the export of that show at the chosen size and
// frame rate and closes the dialog with OK; the caller then takes the running session.
class EncoderDialog : public QDialog {
    Q_OBJECT

public:
    explicit EncoderDialog(QWidget* parent = nullptr);
    ~EncoderDialog() override;

    // The show to export, and the file it is kept in (which the video must not replace).
    void SetShow(ProjectSettings show, std::filesystem::path showFile);
    void SetBeatCache(std::filesystem::path folder) { mBeatCache = std::move(folder); }
    // Valid after the dialog closed with OK.
    const std::filesystem::path& GetOutputPath() const { return mOutputPath; }
    // The export Encode started; empty before.
    std::unique_ptr<Export::ExportSession> TakeSession();

    // What the "..." button does with the file the save dialog returns.
    void ChooseOutput(const QString& path);
    // The Encode button.
    void Encode();
    // The job the controls describe, without paths.
    Export::ExportJob JobFromControls() const;
    // The frame size and rate the controls choose; a size that is no "WIDTHxHEIGHT" keeps the show's.
    Export::ShowOverrides OverridesFromControls() const;

    QLineEdit* OutputEdit() const { return mOutputEdit; }
    QComboBox* CodecList() const { return mCodecList; }
    QComboBox* ResolutionBox() const { return mResolutionBox; }
    QComboBox* FpsBox() const { return mFpsBox; }
    QLineEdit* BitRateEdit() const { return mBitRateEdit; }
    QCheckBox* HardwareBox() const { return mHardwareBox; }
    QComboBox* ThreadsBox() const { return mThreadsBox; }
    QComboBox* SpeedBox() const { return mSpeedBox; }
    QComboBox* RateModeBox() const { return mRateModeBox; }
    QSlider* QualitySlider() const { return mQualitySlider; }
    QLabel* QualityLabel() const { return mQualityLabel; }
    QPushButton* EncodeButton() const { return mEncodeButton; }

private:
    void BuildControls();
    void FillCodecs();
    void BrowseOutput();
    void OnHardwareClicked(bool ticked);
    void OnRateModeChanged();
    bool TuningApplies() const;
    void UpdateTuningControls();
    // Empty when the export may write path; otherwise the message that says why not.
    QString OutputProblem(const std::filesystem::path& path) const;

    ProjectSettings mShow;
    std::filesystem::path mShowFile;
    std::filesystem::path mBeatCache;
    std::filesystem::path mOutputPath;
    std::unique_ptr<Export::ExportSession> mSession;
    QLineEdit* mOutputEdit = nullptr;
    QComboBox* mCodecList = nullptr;
    QComboBox* mResolutionBox = nullptr;
    QComboBox* mFpsBox = nullptr;
    QLineEdit* mBitRateEdit = nullptr;
    QCheckBox* mHardwareBox = nullptr;
    QComboBox* mThreadsBox = nullptr;
    QComboBox* mSpeedBox = nullptr;
    QComboBox* mRateModeBox = nullptr;
    QSlider* mQualitySlider = nullptr;
    QLabel* mQualityLabel = nullptr;
    QPushButton* mEncodeButton = nullptr;
};

} // namespace Pellora::Views
