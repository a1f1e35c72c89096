// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/ShowBuilder.h"

#include "framework/WorkerPool.h"
#include "project/AnimationScript.h"
#include "project/Paths.h"
#include "project/TextConvert.h"
#include "show/CollageLayout.h"
#include "show/CreditTextRenderer.h"
#include "show/Fake3DTextBigBmp.h"
#include "show/PlainText.h"
#include "show/PlainWicText.h"
#include "show/TextLayout.h"
#include "transitions/ColorVerticalSwipePhoto.h"
#include "transitions/ExpandingCirclePhoto2.h"
#include "transitions/FourInOnePhoto.h"
#include "transitions/NullPhoto.h"
#include "transitions/PixelAlphaStripePhoto.h"
#include "transitions/PixelCheckeredPhoto.h"
#include "transitions/PixelRevealTurningDiamondPhoto.h"
#include "transitions/PrismPhoto.h"
#include "transitions/TilePhoto.h"
#include "transitions/TintPhoto.h"

#include <QCoreApplication>

#include <algorithm>

namespace Rendering {

namespace {

constexpr float PhaseSeconds = 1.0f;   // enter and rest of every slot
constexpr float SlotOverhead = 3.0f;   // enter + rest + leave around the hold
// A slot goes on the timeline only when its start is more than this many seconds before the
// timeline's end; CutOnTheBeat uses the same margin as the latest point it may snap to.
constexpr float LastStartMargin = 2.0f;
// The final collage starts this many seconds before the show ends: a 60-second show starts it at
// 55.5 seconds.
constexpr float FinalCollageLead = 4.5f;
// Script numbers passed to LoadScript; the final and the mid-show collage draw from one set of
// prepared photos, and the credit collage has its own set.
constexpr int FinalCollageScript = 340;
constexpr int CreditCollageScript = 341;
constexpr int MidShowCollageScript = 342;
constexpr float MidShowCollageRoom = 3.6f; // seconds the timeline must still run after its start
constexpr float CircleStartGreyness = 1.0f;
constexpr float TheEndLead = 2.4f;       // seconds "The End" shows before the photo part ends
// Only the file name is compared, so this name in any folder selects the built-in picture.
constexpr std::string_view BuiltInBackgroundName = "BlackWood.jpg";

// An unreadable script counts as zero entries, so PrepareCollage then plans no photos for it.
std::size_t ScriptEntryCount(int script)
{
    const auto entries = LoadScript(script);
    return entries ? entries->size() : 0;
}

// Only the first two points are read and any further ones are ignored; a centre with no point
// keeps the value CCircleBufferPerObject is constructed with.
ExpandingCirclePhoto2::CCircleBufferPerObject CircleCentres(const CirclesInfo& record)
{
    ExpandingCirclePhoto2::CCircleBufferPerObject centres;
    if (!record.Points.empty()) {
        centres.x0 = record.Points[0].X;
        centres.y0 = record.Points[0].Y;
    }
    if (record.Points.size() > 1) {
        centres.x1 = record.Points[1].X;
        centres.y1 = record.Points[1].Y;
    }
    return centres;
}

} // namespace

// A null flag means the build cannot be cancelled; otherwise the exception unwinds out of Build
// from whichever step is running.
void ThrowIfCancelled(const std::atomic<bool>* cancelled)
{
    if (cancelled != nullptr && cancelled->load()) {
        throw PrepareCancelled();
    }
}

// Nothing is built here; Build does all the work.
ShowBuilder::ShowBuilder(Library::Game& game, std::shared_ptr<Library::PerspectiveCamera> perspectiveCamera,
    std::shared_ptr<Library::OrthographicCamera> orthoCamera, PhotoLoader& loader, const ProjectSettings& project,
    const std::atomic<bool>* cancelled)
    : mGame(game)
    , mPerspectiveCamera(std::move(perspectiveCamera))
    , mOrthoCamera(std::move(orthoCamera))
    , mLoader(loader)
    , mProject(project)
    , mCancelled(cancelled)
{
}

// The steps depend on this order: the show length needs the credit count, ScheduleCollages and
// BuildTimeline need the length, the mid-show collage needs the canvases ScheduleCollages
// prepares, and the beats need the finished timeline.
BuiltShow ShowBuilder::Build(bool projectRead)
{
    // The background is created and pushed first so it comes before every other component; it
    // starts with the current mBackgroundScale, and ApplyProject replaces that scale.
    mBackground = std::make_shared<Background>(
        mGame, mPerspectiveCamera, mGame.ScreenWidth(), mGame.ScreenHeight(), mBackgroundScale);
    mComponents.push_back(mBackground);
    if (projectRead) {
        ApplyProject();
    }
    // Without a read project, no photos are loaded and the picker is never reset, so the timeline
    // can fill no slot.
    ThrowIfCancelled(mCancelled);
    const auto endCredits = EndCreditPhotos();
    mShowLength = ComputeShowLength(mProject.m_Duration, endCredits.size());
    ScheduleCollages();
    mBackground->SetEndTime(mShowLength);
    BuildTimeline();
    CutOnTheBeat();
    CreateOverlays(endCredits);
    // Every part is moved out of the builder, so the builder is spent after one call.
    return {std::move(mComponents), std::move(mTimeline), std::move(mTexts), std::move(mWarnings), mShowLength,
        mTimelineEnd, std::move(mBeats), std::move(mBackground), std::move(mBlack), std::move(mSineWaves),
        std::move(mCollages), std::move(mCollagePhotos), std::move(mCollageTextures), std::move(mLoadedPhotos),
        std::move(mLoadedPaths)};
}

void ShowBuilder::Warn(std::string text)
{
    // Warnings never stop the build; they are collected and returned with the show.
    mWarnings.push_back(std::move(text));
}

void ShowBuilder::ApplyProject()
{
    // The project stores the size in percent: 150 gives a scale of 1.5.
    mBackgroundScale = static_cast<float>(mProject.m_BackgroundSize) / 100.0f;
    mBackground->SetScale(mBackgroundScale);
    const auto picture = ToPath(mProject.m_OrigBackgroundImage);
    // Negative sizes are clamped to 0 before the unsigned cast, so -1 becomes 0 rather than a huge
    // width.
    const auto width = static_cast<std::uint32_t>(std::max(mProject.m_BackgroundWidth, 0));
    const auto height = static_cast<std::uint32_t>(std::max(mProject.m_BackgroundHeight, 0));
    // An empty path selects the built-in picture without a requested size.
    if (picture.empty()) {
        mBackground->LoadBuiltInPicture();
    } else if (picture.filename() == BuiltInBackgroundName) {
        // A window that offered the built-in picture by its path in the data folder left that path
        // in the project; no such file exists.
        mBackground->LoadBuiltInPicture(width, height);
    } else {
        mBackground->LoadPicture(picture, width, height);
        // A picture that fails to load leaves no view, and the background draws black.
        if (!mBackground->Picture().View) {
            Warn("background picture \"" + picture.string() + "\" cannot be read; the background is black");
        }
    }
    mBackground->SetMoving(mProject.m_BackgroundMoving);
    LoadPhotos();
    WarnAboutPhotoExtras();
}

// Only the photos' headers are read here: their sizes lay the show out, and the loader brings their
// pixels in while the show runs. A photo listed twice shares one texture.
void ShowBuilder::LoadPhotos()
{
    mLoadedPhotos.clear();
    mLoadedPaths.clear();
    // Photos the project already lists as missing get the same warning as listed ones that have
    // since disappeared.
    for (const auto& path : mProject.m_MissingImages) {
        Warn("photo \"" + ToPath(path).string() + "\" not found; it is left out");
    }
    for (const auto& path : mProject.m_OrigImages) {
        if (IsExistingFile(path)) {
            mLoadedPaths.push_back(ToPath(path));
        } else {
            Warn("photo \"" + ToPath(path).string() + "\" not found; it is left out");
        }
    }
    // The count covers both lists: 3 listed photos that are all gone plus 2 missing ones report
    // "none of the project's 5 photos".
    const std::size_t listed = mProject.m_OrigImages.size() + mProject.m_MissingImages.size();
    if (listed > 0 && mLoadedPaths.empty()) {
        Warn("none of the project's " + std::to_string(listed) + " photos was found; the show has no photos");
    }
    const auto layouts = ReadPhotoLayouts();
    std::vector<PhotoSize> sizes;
    for (const auto& path : mLoadedPaths) {
        // at() cannot miss, because ReadPhotoLayouts keys its map by these same paths.
        auto texture = mLoader.Photo(layouts.at(path), mProject.m_TextureSize);
        // An undecodable photo is still kept, so indexes into mLoadedPhotos, mLoadedPaths and the
        // picker's sizes all stay in step.
        if (texture->Width == 0) {
            Warn("photo \"" + path.string() + "\" cannot be decoded; it shows nothing");
        }
        sizes.emplace_back(texture->Width, texture->Height);
        mLoadedPhotos.push_back(std::move(texture));
    }
    // The picker learns the photo sizes in list order; its indexes are the indexes into
    // mLoadedPhotos.
    mPicker.Reset(sizes);
}

// Each photo's header once, on a few threads: a long list of photos is read in well under a second.
std::map<std::filesystem::path, Library::DecodedPicture> ShowBuilder::ReadPhotoLayouts() const
{
    // The map collapses duplicate paths, so each file is read once.
    std::map<std::filesystem::path, Library::DecodedPicture> layouts;
    for (const auto& path : mLoadedPaths) {
        layouts.emplace(path, Library::DecodedPicture{});
    }
    // The workers write through pointers to existing map nodes, which never move, so no thread
    // changes the map's structure.
    std::vector<std::pair<const std::filesystem::path, Library::DecodedPicture>*> pending;
    for (auto& entry : layouts) {
        pending.push_back(&entry);
    }
    const std::uint32_t dim = mProject.m_TextureSize;
    Library::ParallelForEach(pending.size(), [&](std::size_t i) {
        // Once cancelled, each worker skips its read; the cancellation is thrown only after all
        // workers have returned.
        if (mCancelled == nullptr || !mCancelled->load()) {
            pending[i]->second = Library::ReadPictureLayout(pending[i]->first, dim);
        }
    });
    ThrowIfCancelled(mCancelled);
    for (auto& [path, layout] : layouts) {
        // The path is set after reading, because each read replaces the whole layout.
        layout.path = path;
    }
    return layouts;
}

// End credits and circle centres belong to a photo by its path; one whose photo is not in the show
// is never drawn.
void ShowBuilder::WarnAboutPhotoExtras()
{
    const auto& photos = mProject.m_OrigImages;
    const auto& missing = mProject.m_MissingImages;
    const auto listed = [&](const std::u16string& path) {
        // Paths compare as exact strings; a credit or circle record of a photo that is listed but
        // missing gets no warning here, since that photo is already reported.
        return std::find(photos.begin(), photos.end(), path) != photos.end() ||
               std::find(missing.begin(), missing.end(), path) != missing.end();
    };
    for (const auto& [path, credit] : mProject.m_EndCreditInfo) {
        // A credit without a font name gives no warning.
        if (!credit.FontName.empty() && !listed(path)) {
            Warn("end credit of \"" + ToPath(path).string() + "\" is not shown: that photo is not in the show");
        }
    }
    for (const auto& circles : mProject.m_CirclesInfo) {
        if (!circles.Points.empty() && !listed(circles.ImagePath)) {
            Warn("circle centres of \"" + ToPath(circles.ImagePath).string() +
                "\" are not used: that photo is not in the show");
        }
    }
}

std::vector<std::size_t> ShowBuilder::EndCreditPhotos() const
{
    std::vector<std::size_t> positions;
    // The results are positions in m_OrigImages; CreateCredits indexes that list with them, and
    // their count lengthens the show.
    mProject.GetEndCreditIndexes(positions);
    return positions;
}

// The credit collage shows the credited photos by their paths, whether or not they are in the photo
// list; the final and the mid-show collages share the canvases of the photo list.
void ShowBuilder::ScheduleCollages()
{
    // Both collage builds append to mCollageTextures, so it holds the credit canvases first and
    // then the photo list's canvases.
    mCollages.clear();
    mCollageTextures.clear();
    if (!mProject.m_EndCreditInfo.empty()) {
        std::vector<std::filesystem::path> credited;
        for (const auto& entry : mProject.m_EndCreditInfo) {
            credited.push_back(ToPath(entry.first));
        }
        const auto photos = PrepareCollage(credited, ScriptEntryCount(CreditCollageScript));
        // The credit collage starts at mShowLength; onePerPhoto is true only here.
        AddComponents(BuildCollage(CreditCollageScript, photos, mShowLength, mCollageTimeScale, true));
    }
    std::vector<std::filesystem::path> listed;
    for (const auto& path : mProject.m_OrigImages) {
        listed.push_back(ToPath(path));
    }
    // One set of photos, sized for whichever script needs more, serves both the final collage and
    // every mid-show collage.
    const auto shown = std::max(ScriptEntryCount(FinalCollageScript), ScriptEntryCount(MidShowCollageScript));
    mCollagePhotos = PrepareCollage(listed, shown);
    AddComponents(BuildCollage(
        FinalCollageScript, mCollagePhotos, mShowLength - FinalCollageLead, mCollageTimeScale, false));
}

// Only the canvases a collage shows get a texture, and the loader draws each only around the times
// its collage shows it, so a large project never holds more than a collage's worth of canvases.
std::vector<PreparedPhoto> ShowBuilder::PrepareCollage(
    const std::vector<std::filesystem::path>& paths, std::size_t wanted)
{
    auto photos = PlanCollagePhotos(paths, wanted);
    for (const auto& photo : photos) {
        // Each planned photo gets a canvas here, and PrepareCollage returns the plan unchanged
        // after the cancellation check.
        mCollageTextures.push_back(mLoader.Canvas(photo.path));
    }
    ThrowIfCancelled(mCancelled);
    return photos;
}

std::vector<std::shared_ptr<BlurPhoto>> ShowBuilder::BuildCollage(int script,
    const std::vector<PreparedPhoto>& photos, float collageStart, float timeScale, bool onePerPhoto)
{
    std::vector<std::shared_ptr<BlurPhoto>> built;
    auto entries = LoadScript(script);
    // With no script, or no canvases at all, the collage contributes no components.
    if (!entries || mCollageTextures.empty()) {
        return built;
    }
    const auto order = CollagePhotoOrder(entries->size(), photos.size(), onePerPhoto);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PreparedPhoto& photo = photos[order[k]];
        // The search runs from the back, so when a path has several canvases, the one added or
        // shuffled last wins.
        const auto texture = std::find_if(mCollageTextures.rbegin(), mCollageTextures.rend(),
            [&photo](const auto& candidate) { return candidate->Path == photo.path; });
        if (texture == mCollageTextures.rend()) {
            // A photo without a canvas leaves script entry k unused instead of passing it to the
            // next photo.
            continue;
        }
        auto& entry = (*entries)[k];
        // The entry is scaled before its delay is read, so the start time uses the scaled delay.
        ScaleCollageEntry(*entry, timeScale);
        auto blurPhoto = std::make_shared<BlurPhoto>(mGame, mPerspectiveCamera, *texture, photo.texRight,
            photo.texBottom, entry, collageStart + entry->delay, script);
        // Each collage photo is recorded in mCollages and also returned, and the caller decides
        // when it joins the components.
        mCollages.push_back(blurPhoto);
        built.push_back(std::move(blurPhoto));
    }
    return built;
}

void ShowBuilder::AddComponents(const std::vector<std::shared_ptr<BlurPhoto>>& photos)
{
    // Components are appended, so a component's position in the list follows the order of these
    // calls.
    mComponents.insert(mComponents.end(), photos.begin(), photos.end());
}

void ShowBuilder::BuildTimeline()
{
    const auto layout = ComputeTimelineLayout(mShowLength);
    mTimelineEnd = layout.timelineEnd;
    // The first slot waits one gap after the timeline starts.
    float startTime = layout.gap;
    unsigned filled = 0;
    unsigned idleAttempts = 0;
    // A project whose photos are all gone fills no slot: a whole round of kinds without one ends it.
    for (unsigned attempt = 0; filled < layout.slotCount && idleAttempts < TransitionKinds().size(); ++attempt) {
        ThrowIfCancelled(mCancelled);
        const auto candidate = CreateTransition(attempt, startTime);
        const bool slotFilled = FillSlot(candidate, filled, layout.gap, startTime);
        // A candidate's collage joins the components whether or not its slot was filled.
        AddComponents(candidate.collage);
        if (slotFilled) {
            ++filled;
            idleAttempts = 0;
        } else {
            ++idleAttempts;
        }
    }
}

// The empty slot under the mid-show collage stays where the collage is.
void ShowBuilder::CutOnTheBeat()
{
    mBeats.clear();
    // Beat cuts are skipped when the option is off, when there is no beat source, or when the
    // source is empty.
    if (!mProject.m_BeatCuts || mBeatSource == nullptr || !*mBeatSource) {
        return;
    }
    mBeats = (*mBeatSource)(mProject);
    // Slots are snapped only up to the last start the timeline allows, and the predicate marks the
    // empty slots (NullPhoto).
    SnapSlotsToBeats(mTimeline, mBeats, mTimelineEnd - LastStartMargin,
        [](const TimelineEntry& entry) { return entry.animation != nullptr && entry.animation->As<NullPhoto>(); });
}

ShowBuilder::Candidate ShowBuilder::Made(std::shared_ptr<PhotoAnimation> animation, bool fixedPhotoIndex)
{
    // The count is read before the animation is moved into the result.
    const int count = animation->GetPhotoCount();
    return {std::move(animation), count, fixedPhotoIndex, std::nullopt, {}};
}

// The transition factory: attempt n makes kind n modulo the number of kinds. The order is part of
// the show, since a seed gives the same show only with the same order.
std::span<const ShowBuilder::TransitionMaker> ShowBuilder::TransitionKinds()
{
    // The list holds 11 makers. Each returns an empty Candidate when it cannot be made, and that
    // counts as an idle attempt.
    static constexpr auto kinds = std::to_array<TransitionMaker>({
        &ShowBuilder::MakeTint,
        &ShowBuilder::MakeEffect<PixelCheckeredPhoto, 2>,
        &ShowBuilder::MakeEffect<PixelRevealTurningDiamondPhoto, 2>,
        &ShowBuilder::MakePrism<true>,
        &ShowBuilder::MakePrism<false>,
        &ShowBuilder::MakeEmptySlot,
        &ShowBuilder::MakeExpandingCircle,
        &ShowBuilder::MakeFourInOne,
        &ShowBuilder::MakeColorSwipe,
        &ShowBuilder::MakeTiles,
        &ShowBuilder::MakeEffect<PixelAlphaStripePhoto, 2>,
    });
    return kinds;
}

ShowBuilder::Candidate ShowBuilder::CreateTransition(unsigned attempt, float startTime)
{
    const auto kinds = TransitionKinds();
    // Attempt 13 gives 13 % 11 = 2, which is PixelRevealTurningDiamondPhoto.
    return (this->*kinds[attempt % kinds.size()])(startTime);
}

// An effect that shows `needed` photos at once, when the picker still has a group that large.
template <typename Effect, int Needed>
ShowBuilder::Candidate ShowBuilder::MakeEffect(float)
{
    // A photo count of 1 or less skips the check; otherwise the candidate is empty when the picker
    // has no group that large.
    if (Needed > 1 && !mPicker.HasGroupOf(Needed)) {
        return {};
    }
    return Made(std::make_shared<Effect>(
        mGame, mPerspectiveCamera, static_cast<float>(mGame.ScreenWidth()), static_cast<float>(mGame.ScreenHeight())));
}

ShowBuilder::Candidate ShowBuilder::MakeTint(float)
{
    // The fixed photo index makes FillSlot give this transition motion index 0.
    return Made(std::make_shared<TintPhoto>(
                    mGame, mPerspectiveCamera, static_cast<float>(mGame.ScreenWidth()), static_cast<float>(mGame.ScreenHeight())),
        true);
}

template <bool Horizontal>
ShowBuilder::Candidate ShowBuilder::MakePrism(float startTime)
{
    auto candidate = MakeEffect<PrismPhoto, 3>(startTime);
    if (candidate.animation) {
        candidate.animation->As<PrismPhoto>()->Configure(
            Horizontal ? PrismPhoto::HorizontalStrips : PrismPhoto::VerticalStrips);
        // The count is read again after Configure, so the picker is asked for as many photos as
        // the configured prism shows.
        candidate.photoCount = candidate.animation->GetPhotoCount();
    }
    return candidate;
}

ShowBuilder::Candidate ShowBuilder::MakeEmptySlot(float startTime)
{
    // An empty slot needs a group of 3 before it is made, like the prism.
    return mPicker.HasGroupOf(3) ? CreateEmptySlot(startTime) : Candidate{};
}

ShowBuilder::Candidate ShowBuilder::MakeExpandingCircle(float)
{
    return CreateExpandingCircle();
}

ShowBuilder::Candidate ShowBuilder::MakeFourInOne(float startTime)
{
    // The picker must have a group of 6 before this four-in-one is made.
    auto candidate = MakeEffect<FourInOnePhoto, 6>(startTime);
    if (auto* four = candidate.animation ? candidate.animation->As<FourInOnePhoto>() : nullptr) {
        four->SetStaggeredExit(true);
        four->SetGrid(2, 2);
    }
    return candidate;
}

ShowBuilder::Candidate ShowBuilder::MakeColorSwipe(float startTime)
{
    auto candidate = MakeEffect<ColorVerticalSwipePhoto, 2>(startTime);
    if (candidate.animation) {
        candidate.animation->As<ColorVerticalSwipePhoto>()->SetWipeLeftToRight(1);
    }
    return candidate;
}

ShowBuilder::Candidate ShowBuilder::MakeTiles(float startTime)
{
    auto candidate = MakeEffect<TilePhoto, 2>(startTime);
    if (auto* tiles = candidate.animation ? candidate.animation->As<TilePhoto>() : nullptr) {
        tiles->SetFlipAxis(1);
        tiles->SetStagger(0.4f);
        tiles->SetGrid(4, 4);
    }
    return candidate;
}

// The empty slot pauses the transitions while the mid-show collage plays, when the timeline leaves
// the collage room enough.
ShowBuilder::Candidate ShowBuilder::CreateEmptySlot(float startTime)
{
    // The shuffle reorders the canvases, which changes which duplicate the reverse search in
    // BuildCollage meets first. It draws from mRandom on every empty-slot attempt, even when no
    // collage follows.
    std::shuffle(mCollageTextures.begin(), mCollageTextures.end(), mRandom);
    const auto width = static_cast<float>(mGame.ScreenWidth());
    const auto height = static_cast<float>(mGame.ScreenHeight());
    auto candidate = Made(std::make_shared<NullPhoto>(mGame, mPerspectiveCamera, width, height));
    // For example, with the timeline ending at 50 seconds, a slot starting at 47 gets no collage,
    // because 50 is not more than 50.6.
    if (mTimelineEnd > startTime + MidShowCollageRoom) {
        candidate.collage =
            BuildCollage(MidShowCollageScript, mCollagePhotos, startTime, mCollageTimeScale, false);
    }
    return candidate;
}

// Each circle record is used once, in project order, whether or not its photo is still in the show.
ShowBuilder::Candidate ShowBuilder::CreateExpandingCircle()
{
    const auto& records = mProject.m_CirclesInfo;
    // Once every record is used, no more circle transitions are made.
    if (mNextCircle >= records.size()) {
        return {};
    }
    // The record is used up before its photo is looked up, so a record whose photo is gone still
    // takes its turn.
    const CirclesInfo& record = records[mNextCircle++];
    const auto photo = std::find(mLoadedPaths.begin(), mLoadedPaths.end(), ToPath(record.ImagePath));
    if (photo == mLoadedPaths.end()) {
        return {};
    }
    auto circle = std::make_shared<ExpandingCirclePhoto2>(mGame, mPerspectiveCamera,
        static_cast<float>(mGame.ScreenWidth()), static_cast<float>(mGame.ScreenHeight()), CircleStartGreyness);
    circle->SetCircles(CircleCentres(record));
    Candidate candidate = Made(std::move(circle));
    // This is the photo's index in mLoadedPaths, which is also its index in mLoadedPhotos; for a
    // duplicated path it is the first match.
    candidate.circlePhoto = static_cast<std::size_t>(photo - mLoadedPaths.begin());
    return candidate;
}

// One attempt of the timeline loop: true when the candidate took a slot number, whether or not the
// slot still fits before the end of the timeline (one that does not is kept but never shown).
bool ShowBuilder::FillSlot(const Candidate& candidate, unsigned slot, float gap, float& startTime)
{
    // Pick even without a transition: the picker's cursors move on exactly as when one was made.
    const auto picked = candidate.circlePhoto
        ? PickedPhotos{candidate.circlePhoto, std::nullopt, std::nullopt}
        : mPicker.Pick(candidate.photoCount);
    // The slot counts as unfilled when no animation was made, when the picker returned nothing, or
    // when its first photo is empty.
    if (!candidate.animation || picked.empty() || !picked.front()) {
        return false;
    }
    auto& animation = *candidate.animation;
    animation.SetShown(false);
    std::vector<std::filesystem::path> photoPaths;
    for (const auto& index : picked) {
        // An empty pick still takes a place in the animation as a null photo but adds no path.
        animation.AddPhoto(index ? mLoadedPhotos[*index] : nullptr);
        if (index) {
            photoPaths.push_back(mLoadedPaths[*index]);
        }
    }
    // The animation joins the components even if it does not fit on the timeline below.
    mComponents.push_back(candidate.animation);

    const float hold = animation.GetHoldTime();
    // The size cannot be zero here, since the first pick indexes a loaded photo: slot 7 with 5
    // photos gives index 2.
    const int photoIndex = candidate.fixedPhotoIndex ? 0 : static_cast<int>(slot % mLoadedPhotos.size());
    const auto& first = *mLoadedPhotos[*picked.front()];
    // The first photo decides the motion by its orientation: width below height counts as
    // portrait.
    const auto motion = MotionFor(photoIndex, first.Width < first.Height);
    if (startTime + LastStartMargin < mTimelineEnd) {
        TimelineEntry entry;
        entry.animation = &animation;
        entry.startTime = startTime;
        entry.holdTime = hold;
        // A hold of 4 seconds gives a total of 7; with a gap of 1, the next slot starts 8 seconds
        // later.
        entry.totalTime = hold + SlotOverhead;
        entry.endTime = startTime + entry.totalTime;
        entry.enterTime = PhaseSeconds;
        entry.restTime = PhaseSeconds;
        entry.leftToRight = motion.leftToRight;
        entry.motion = motion.motion;
        entry.photoIndex = photoIndex;
        entry.photoPaths = std::move(photoPaths);
        mTimeline.push_back(std::move(entry));
        // startTime advances only when an entry is added, so after the first slot that does not
        // fit, no later slot fits either; those slots still count as filled until slotCount is
        // reached.
        startTime += hold + SlotOverhead + gap;
    }
    return true;
}

// Drawn over the photos and collages, in this order.
void ShowBuilder::CreateOverlays(std::span<const std::size_t> endCredits)
{
    if (mProject.m_ShowSinewave) {
        CreateSineWaves();
    }
    mBlack =
        std::make_shared<Black>(mGame, mOrthoCamera, static_cast<int>(mGame.ScreenWidth()), static_cast<int>(mGame.ScreenHeight()));
    mComponents.push_back(mBlack);
    mTexts.clear();
    // SlantedTitleDrawsTitle runs, and may warn, only when the plain title was not asked for.
    if (mProject.m_PlainTitleEffect || !SlantedTitleDrawsTitle()) {
        CreatePlainTitle();
    } else {
        CreateSlantedTitle();
    }
    CreateTheEnd();
    CreateCredits(endCredits);
}

void ShowBuilder::MakePlainText(const QString& text, float startTime, float duration)
{
    // Texture size and font size both follow the project's screen width.
    const int textureSize = TextTextureSize(mProject.m_ScreenWidth);
    const QFont font =
        TitleFont(TitleFontFamily(mProject.m_PlainFontAvailable), TitleFontPixels(mProject.m_ScreenWidth));
    auto plain = std::make_shared<PlainText>(mGame, mPerspectiveCamera, MakeTextBitmap(textureSize, font, text),
        MakeShadowBitmap(textureSize, font, text));
    plain->SetStartTime(startTime);
    plain->SetDuration(duration);
    plain->SetDrifting(true);
    plain->SetShown(true);
    mComponents.push_back(plain);
    // Each text is recorded with its kind, its text and its start and end: "The End" in a
    // 60-second show runs from 57.6 to 60.
    mTexts.push_back({"PlainText", text.toStdString(), startTime, startTime + duration});
}

void ShowBuilder::CreatePlainTitle()
{
    // The title starts when the show starts and lasts TitleDuration.
    MakePlainText(QString::fromStdU16String(mProject.m_PlainTextTitle), 0.0f, TitleDuration);
}

// A title with characters the letter pictures lack would come out garbled in the slanted style;
// the plain title draws any text.
bool ShowBuilder::SlantedTitleDrawsTitle()
{
    // The title is checked in the same prepared form the slanted renderer draws.
    const std::u32string missing = MissingGlyphs(PrepareTitle(Utf16ToUtf8(mProject.m_PlainTextTitle)));
    if (missing.empty()) {
        return true;
    }
    Warn(QCoreApplication::translate("RenderingGame",
        "the slanted 3D title has no letters for \"%1\" in the title; it is shown as a plain title")
             .arg(QString::fromStdU32String(missing))
             .toStdString());
    return false;
}

void ShowBuilder::CreateSlantedTitle()
{
    auto title = std::make_shared<Fake3DTextBigBmp>(mGame, mOrthoCamera, Utf16ToUtf8(mProject.m_PlainTextTitle),
        mGame.ScreenWidth(), mGame.ScreenHeight(), mOffsetX, mOffsetY);
    title->SetShown(true);
    // The component is added even for an empty title; only a title with text is recorded in
    // mTexts.
    mComponents.push_back(title);
    if (!title->Text().empty()) {
        // The wipe speeds up per frame, so its length follows the frame rate; this is the last
        // exported frame that still draws the title (its clock starts with the first frame).
        const int fps = std::max(mProject.m_FPS, 1);
        const float end = TitleSpreadTime + static_cast<float>(WipeFrameCount(fps)) / static_cast<float>(fps);
        mTexts.push_back({"Fake3DTextBigBmp", title->Text(), 0.0f, end});
    }
}

void ShowBuilder::CreateTheEnd()
{
    MakePlainText(QStringLiteral("The End"), mShowLength - TheEndLead, TheEndLead);
}

// Each of the first three credit photos gets its block, in step with the credit collage.
void ShowBuilder::CreateCredits(std::span<const std::size_t> endCredits)
{
    const int textureSize = TextTextureSize(mProject.m_ScreenWidth);
    const auto fonts = CreditFontSizes(mProject.m_ScreenWidth);
    // Credits beyond MaxCreditBlocks get no block, and a project with fewer credited photos gets
    // fewer blocks.
    for (std::size_t block = 0; block < std::min(endCredits.size(), MaxCreditBlocks); ++block) {
        // Each position indexes m_OrigImages, and the credit is looked up by that photo's path.
        const EndCreditInfo credit = mProject.GetEndCreditInfo(mProject.m_OrigImages[endCredits[block]]);
        const QString text = QString::fromStdU16String(credit.Text);
        CreditTextRenderer renderer;
        renderer.m_FontFamily = QString::fromStdU16String(credit.FontName);
        renderer.m_FirstFontSize = fonts.first;
        renderer.m_FontSize = fonts.other;
        renderer.m_Bold = credit.Bold;
        renderer.m_Lines = SplitCreditLines(text);
        renderer.m_Dim = textureSize;
        renderer.RenderText();
        renderer.RenderShadow();
        // Start, end, position and shadow come from the block number, the show length and the
        // collage time scale.
        const CreditBlockLayout layout = CreditBlock(block, mShowLength, mCollageTimeScale);
        auto credits = std::make_shared<PlainWicText>(mGame, mPerspectiveCamera, renderer.Bitmap(),
            renderer.ShadowBitmap(), renderer.LineSizes(), layout.startTime, layout.endTime);
        const CollageFit fit =
            CollageFitFor(static_cast<float>(mGame.ScreenWidth()), static_cast<float>(mGame.ScreenHeight()));
        // The block's layout position is scaled by the screen's collage fit, across and down, and
        // its size by the fit's size.
        credits->SetPosition({layout.position[0] * fit.across, layout.position[1] * fit.down});
        credits->SetSizeScale(fit.size);
        credits->SetShadowOffset(layout.shadowOffset);
        credits->SetShown(true);
        mComponents.push_back(credits);
        mTexts.push_back({"PlainWicText", text.toStdString(), layout.startTime, layout.endTime});
    }
}

void ShowBuilder::CreateSineWaves()
{
    struct Ribbon {
        float phaseSpeed;
        bool breathing;
        bool travelling;
        float depth;
        std::array<std::array<int, 3>, 4> colors;
    };
    // Two ribbons, each with four colours given as 0 to 255 components.
    static constexpr std::array<Ribbon, 2> ribbons = {{
        {1.8f, true, false, 0.02f, {{{0, 140, 233}, {133, 22, 233}, {237, 28, 36}, {238, 77, 233}}}},
        {3.0f, false, true, 0.05f, {{{238, 3, 137}, {236, 88, 40}, {128, 0, 255}, {0, 140, 233}}}},
    }};
    const auto width = static_cast<float>(mGame.ScreenWidth());
    const auto height = static_cast<float>(mGame.ScreenHeight());
    for (std::size_t k = 0; k < ribbons.size(); ++k) {
        const Ribbon& ribbon = ribbons[k];
        auto wave = std::make_shared<SineWave>(mGame, mOrthoCamera, width, height, ribbon.phaseSpeed, ribbon.breathing,
            ribbon.travelling, ribbon.depth, mOffsetX, mOffsetY, 0.0f, mShowLength);
        for (const auto& [red, green, blue] : ribbon.colors) {
            // Each component is divided by 255: 140 becomes about 0.549, and alpha is always 1.
            wave->AppendColor({static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, 1.0f});
        }
        wave->SetShown(true);
        mComponents.push_back(wave);
        // Wave k is stored at index k, matching its ribbon.
        mSineWaves[k] = std::move(wave);
    }
}

} // namespace Rendering
