// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/TextureRes.h"
#include "project/ProjectSettings.h"
#include "show/Background.h"
#include "show/Black.h"
#include "show/BlurPhoto.h"
#include "show/CollagePreparation.h"
#include "show/PhotoLoader.h"
#include "show/PhotoPicker.h"
#include "show/SineWave.h"
#include "show/Timeline.h"
#include "transitions/PhotoAnimation.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Rendering {

// Thrown by the show's preparation once its cancel flag is raised; the engine is then unusable.
struct PrepareCancelled : std::runtime_error {
    PrepareCancelled() : std::runtime_error("the show's preparation was cancelled") {}
};

// Throws PrepareCancelled when the flag is given and raised.
void ThrowIfCancelled(const std::atomic<bool>* cancelled);

// A text of the show (title, closing words or an end-credit block) with the seconds it shows.
struct TextSchedule {
    std::string component; // "Fake3DTextBigBmp", "PlainText" or "PlainWicText"
    std::string text;      // UTF-8, lines separated by line feeds
    float startTime = 0.0f;
    float endTime = 0.0f;
};

// Where the beats of the project's music come from, seconds on the show's axis.
using BeatSource = std::function<std::vector<double>(const ProjectSettings&)>;

// A show as assembled: its components in drawing order (the cameras not included), the timeline of
// its transitions and its texts, and what the engine tells about them.
struct BuiltShow {
    std::vector<std::shared_ptr<Library::GameComponent>> components;
    std::vector<TimelineEntry> timeline; // sorted by start time
    std::vector<TextSchedule> texts;
    std::vector<std::string> warnings;
    float showLength = 6.0f;
    float timelineEnd = 0.0f;
    std::vector<double> beats;
    std::shared_ptr<Background> background;
    std::shared_ptr<Black> black;
    std::array<std::shared_ptr<SineWave>, 2> sineWaves;
    std::vector<std::shared_ptr<BlurPhoto>> collages;
    std::vector<PreparedPhoto> collagePhotos;
    std::vector<std::shared_ptr<Library::TextureRes>> collageTextures; // every preparation's canvases
    std::vector<std::shared_ptr<Library::TextureRes>> loadedPhotos; // project order
    std::vector<std::filesystem::path> loadedPaths;                 // same order
};

// Assembles one show for an engine: finds the project's photos and says what is missing, plans the
// collages, fills the timeline from the transition factory, and makes the background, the overlays
// and the texts. Used once, on the engine's thread, between the engine's own set-up and its first
// frame; the photos are registered with the engine's loader, which brings their pixels in later.
class ShowBuilder {
public:
    // Everything given must outlive the builder; cancelled may be null.
    ShowBuilder(Library::Game& game, std::shared_ptr<Library::PerspectiveCamera> perspectiveCamera,
        std::shared_ptr<Library::OrthographicCamera> orthoCamera, PhotoLoader& loader,
        const ProjectSettings& project, const std::atomic<bool>* cancelled);

    // Fixes the random choices (otherwise seeded from std::random_device).
    void SetSeed(std::uint32_t seed) { mRandom.seed(seed); }
    // Asked for the music's beats when the project wants cuts on the beat.
    void SetBeatSource(const BeatSource* source) { mBeatSource = source; }

    // projectRead false: the project could not be read, so the show has no photos and only the
    // built-in pieces.
    BuiltShow Build(bool projectRead);

private:
    // What the transition factory made for one attempt.
    struct Candidate {
        std::shared_ptr<PhotoAnimation> animation; // empty: nothing for this attempt
        int photoCount = 3;
        bool fixedPhotoIndex = false;
        std::optional<std::size_t> circlePhoto; // an expanding circle's own photo, in mLoadedPhotos
        std::vector<std::shared_ptr<BlurPhoto>> collage; // drawn in the slot, after its transition
    };

    void Warn(std::string text);
    void ApplyProject();
    void LoadPhotos();
    std::map<std::filesystem::path, Library::DecodedPicture> ReadPhotoLayouts() const;
    void WarnAboutPhotoExtras();
    std::vector<std::size_t> EndCreditPhotos() const;
    void ScheduleCollages();
    std::vector<PreparedPhoto> PrepareCollage(const std::vector<std::filesystem::path>& paths, std::size_t wanted);
    std::vector<std::shared_ptr<BlurPhoto>> BuildCollage(int script, const std::vector<PreparedPhoto>& photos,
        float collageStart, float timeScale, bool onePerPhoto);
    void AddComponents(const std::vector<std::shared_ptr<BlurPhoto>>& photos);
    void BuildTimeline();
    void CutOnTheBeat();
    static Candidate Made(std::shared_ptr<PhotoAnimation> animation, bool fixedPhotoIndex = false);
    // Makes one kind of transition for a slot starting at startTime; an empty candidate when the
    // photos left do not allow it.
    using TransitionMaker = Candidate (ShowBuilder::*)(float startTime);
    static std::span<const TransitionMaker> TransitionKinds();
    Candidate CreateTransition(unsigned attempt, float startTime);
    template <typename Effect, int Needed>
    Candidate MakeEffect(float startTime);
    Candidate MakeTint(float startTime);
    template <bool Horizontal>
    Candidate MakePrism(float startTime);
    Candidate MakeEmptySlot(float startTime);
    Candidate MakeExpandingCircle(float startTime);
    Candidate MakeFourInOne(float startTime);
    Candidate MakeColorSwipe(float startTime);
    Candidate MakeTiles(float startTime);
    Candidate CreateEmptySlot(float startTime);
    Candidate CreateExpandingCircle();
    bool FillSlot(const Candidate& candidate, unsigned slot, float gap, float& startTime);
    void CreateOverlays(std::span<const std::size_t> endCredits);
    void CreateSineWaves();
    void MakePlainText(const QString& text, float startTime, float duration);
    void CreatePlainTitle();
    void CreateSlantedTitle();
    bool SlantedTitleDrawsTitle();
    void CreateTheEnd();
    void CreateCredits(std::span<const std::size_t> endCredits);

    Library::Game& mGame;
    std::shared_ptr<Library::PerspectiveCamera> mPerspectiveCamera;
    std::shared_ptr<Library::OrthographicCamera> mOrthoCamera;
    PhotoLoader& mLoader;
    const ProjectSettings& mProject;
    const std::atomic<bool>* mCancelled;
    const BeatSource* mBeatSource = nullptr;
    std::mt19937 mRandom{std::random_device{}()};
    float mBackgroundScale = 1.0f;
    float mOffsetX = 0.0f; // fade start alpha of the waves and the slanted title
    float mOffsetY = 0.0f; // their fade time: none
    float mCollageTimeScale = 1.5f; // stretches every collage script's times
    float mShowLength = 6.0f;
    float mTimelineEnd = 0.0f;
    PhotoPicker mPicker;
    std::size_t mNextCircle = 0; // the next record of the project's circle centres to use
    std::vector<std::string> mWarnings;
    std::vector<std::shared_ptr<Library::GameComponent>> mComponents;
    std::vector<std::shared_ptr<Library::TextureRes>> mLoadedPhotos;
    std::vector<std::filesystem::path> mLoadedPaths;
    std::shared_ptr<Background> mBackground;
    std::shared_ptr<Black> mBlack;
    std::array<std::shared_ptr<SineWave>, 2> mSineWaves;
    std::vector<std::shared_ptr<BlurPhoto>> mCollages;
    std::vector<std::shared_ptr<Library::TextureRes>> mCollageTextures;
    std::vector<PreparedPhoto> mCollagePhotos;
    std::vector<TextSchedule> mTexts;
    std::vector<TimelineEntry> mTimeline;
    std::vector<double> mBeats;
};

} // namespace Rendering
