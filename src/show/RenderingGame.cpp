// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/RenderingGame.h"

#include "framework/GameException.h"
#include "framework/GpuHelpers.h"
#include "framework/WorkerPool.h"
#include "project/AnimationScript.h"
#include "project/Paths.h"
#include "project/TextConvert.h"
#include "show/CollageLayout.h"
#include "show/CollagePreparation.h"
#include "show/CreditTextRenderer.h"
#include "show/FrameCapture.h"
#include "transitions/ColorVerticalSwipePhoto.h"
#include "transitions/ExpandingCirclePhoto2.h"
#include "transitions/FourInOnePhoto.h"
#include "transitions/FrameShape.h"
#include "transitions/NullPhoto.h"
#include "transitions/PixelAlphaStripePhoto.h"
#include "transitions/PixelCheckeredPhoto.h"
#include "transitions/PixelRevealTurningDiamondPhoto.h"
#include "transitions/PrismPhoto.h"
#include "transitions/TilePhoto.h"
#include "transitions/TintPhoto.h"

#include <pellora_resources.h>

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <limits>
#include <map>

namespace Rendering {

namespace {

constexpr float NearPlane = 0.01f;
constexpr float FarPlane = 1000.0f;
constexpr float PhaseSeconds = 1.0f;   // enter and rest of every slot
constexpr float SlotOverhead = 3.0f;   // enter + rest + leave around the hold
constexpr float LastStartMargin = 2.0f;
constexpr float FinalCollageLead = 4.5f;
constexpr int FinalCollageScript = 340;
constexpr int CreditCollageScript = 341;
constexpr int MidShowCollageScript = 342;
constexpr float MidShowCollageRoom = 3.6f; // seconds the timeline must still run after its start
constexpr float CircleStartGreyness = 1.0f;
constexpr float TheEndLead = 2.4f;       // seconds "The End" shows before the photo part ends
// Show seconds ahead that photos are decoded: enough for two cores to have the next slot's photos
// ready in time while the preview plays in real time, few enough that only a handful are in memory.
constexpr float LoadAheadSeconds = 3.0f;
constexpr std::array<float, 4> ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr std::string_view BuiltInBackgroundName = "BlackWood.jpg";

std::size_t ScriptEntryCount(int script)
{
    const auto entries = LoadScript(script);
    return entries ? entries->size() : 0;
}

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

RenderingGame::RenderingGame(SizeProvider sizeProvider, Library::TargetKind targetKind)
    : Game(std::move(sizeProvider), targetKind)
{
}

void RenderingGame::SetProject(ProjectSettings project)
{
    mProject = std::move(project);
    mProjectGiven = true;
}

void RenderingGame::Prepare()
{
    mWarnings.clear();
    MakeCurrent();
    PhotoAnimation::CreateSharedGeometry(*this);
    PhotoAnimation::CreateSharedShaders(*this);
    CreateCameras();
    mBackground = std::make_shared<Background>(*this, mPerspectiveCamera, ScreenWidth(), ScreenHeight(), mBackgroundScale);
    Components().push_back(mBackground);
    mLoader = std::make_unique<PhotoLoader>();
    mLoader->SetWaitNotice(mPhotoWaitNotice);
    ReadProject();
    ThrowIfCancelled();
    SelectPhotoFrame();
    const auto endCredits = EndCreditPhotos();
    mShowLength = ComputeShowLength(mProject.m_Duration, endCredits.size());
    ScheduleCollages();
    mBackground->SetEndTime(mShowLength);
    BuildTimeline();
    CutOnTheBeat();
    ScheduleLoads();
    CreateOverlays(endCredits);
    Clock().Restart();
    for (const auto& component : Components()) {
        ThrowIfCancelled();
        component->SetUp();
    }
    mPerspectiveCamera->SetPosition(0.0f, 0.0f, ShowCameraDistance);
    mOrthoCamera->SetPosition(0.0f, 0.0f, ShowCameraDistance);
}

void RenderingGame::ThrowIfCancelled() const
{
    if (mCancelled != nullptr && mCancelled->load()) {
        throw PrepareCancelled();
    }
}

void RenderingGame::Warn(std::string text)
{
    mWarnings.push_back(std::move(text));
}

void RenderingGame::CreateCameras()
{
    const auto width = static_cast<float>(std::max(ScreenWidth(), 1u));
    const auto height = static_cast<float>(std::max(ScreenHeight(), 1u));
    mOrthoViewWidth = 2.0f;
    mOrthoViewHeight = 2.0f * height / width;
    mPerspectiveCamera = std::make_shared<Library::PerspectiveCamera>(
        *this, NearPlane, FarPlane, ShowFieldOfViewFor(width, height), width / height);
    Components().push_back(mPerspectiveCamera);
    mOrthoCamera =
        std::make_shared<Library::OrthographicCamera>(*this, NearPlane, FarPlane, mOrthoViewWidth, mOrthoViewHeight);
    Components().push_back(mOrthoCamera);
}

void RenderingGame::ReadProject()
{
    if (!mProjectGiven) {
        const auto result = mProject.TryLoad(FromPath(mProjectPath));
        if (result != ProjectLoadResult::Loaded) {
            mProject = ProjectSettings();
            Warn("cannot read project file \"" + mProjectPath.string() + "\": " + DescribeLoadResult(result) +
                "; the show has no photos");
            return;
        }
    }
    ApplyProject();
}

void RenderingGame::ApplyProject()
{
    mBackgroundScale = static_cast<float>(mProject.m_BackgroundSize) / 100.0f;
    mBackground->SetScale(mBackgroundScale);
    const auto picture = ToPath(mProject.m_OrigBackgroundImage);
    const auto width = static_cast<std::uint32_t>(std::max(mProject.m_BackgroundWidth, 0));
    const auto height = static_cast<std::uint32_t>(std::max(mProject.m_BackgroundHeight, 0));
    if (picture.empty()) {
        mBackground->LoadBuiltInPicture();
    } else if (picture.filename() == BuiltInBackgroundName) {
        // A window that offered the built-in picture by its path in the data folder left that path
        // in the project; no such file exists.
        mBackground->LoadBuiltInPicture(width, height);
    } else {
        mBackground->LoadPicture(picture, width, height);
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
void RenderingGame::LoadPhotos()
{
    mLoadedPhotos.clear();
    mLoadedPaths.clear();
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
    const std::size_t listed = mProject.m_OrigImages.size() + mProject.m_MissingImages.size();
    if (listed > 0 && mLoadedPaths.empty()) {
        Warn("none of the project's " + std::to_string(listed) + " photos was found; the show has no photos");
    }
    const auto layouts = ReadPhotoLayouts();
    std::vector<PhotoSize> sizes;
    for (const auto& path : mLoadedPaths) {
        auto texture = mLoader->Photo(layouts.at(path), mProject.m_TextureSize);
        if (texture->Width == 0) {
            Warn("photo \"" + path.string() + "\" cannot be decoded; it shows nothing");
        }
        sizes.emplace_back(texture->Width, texture->Height);
        mLoadedPhotos.push_back(std::move(texture));
    }
    mPicker.Reset(sizes);
}

// Each photo's header once, on a few threads: a long list of photos is read in well under a second.
std::map<std::filesystem::path, Library::DecodedPicture> RenderingGame::ReadPhotoLayouts() const
{
    std::map<std::filesystem::path, Library::DecodedPicture> layouts;
    for (const auto& path : mLoadedPaths) {
        layouts.emplace(path, Library::DecodedPicture{});
    }
    std::vector<std::pair<const std::filesystem::path, Library::DecodedPicture>*> pending;
    for (auto& entry : layouts) {
        pending.push_back(&entry);
    }
    const std::uint32_t dim = mProject.m_TextureSize;
    Library::ParallelForEach(pending.size(), [&](std::size_t i) {
        if (mCancelled == nullptr || !mCancelled->load()) {
            pending[i]->second = Library::ReadPictureLayout(pending[i]->first, dim);
        }
    });
    ThrowIfCancelled();
    for (auto& [path, layout] : layouts) {
        layout.path = path;
    }
    return layouts;
}

// End credits and circle centres belong to a photo by its path; one whose photo is not in the show
// is never drawn.
void RenderingGame::WarnAboutPhotoExtras()
{
    const auto& photos = mProject.m_OrigImages;
    const auto& missing = mProject.m_MissingImages;
    const auto listed = [&](const std::u16string& path) {
        return std::find(photos.begin(), photos.end(), path) != photos.end() ||
               std::find(missing.begin(), missing.end(), path) != missing.end();
    };
    for (const auto& [path, credit] : mProject.m_EndCreditInfo) {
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

void RenderingGame::SelectPhotoFrame()
{
    switch (static_cast<PhotoFrameStyle>(mProject.m_PhotoFrame)) {
    case PhotoFrameStyle::White:
        mFrameWhite.LoadFromMemory(Device(), Pellora::Resources::Find(Pellora::Resources::FrameShadow));
        PhotoAnimation::SetFrameTexture(*this, mFrameWhite);
        PhotoAnimation::SetFramesEnabled(*this, true);
        break;
    case PhotoFrameStyle::WhiteNoShadow:
        mFrameWhiteNoShadow.LoadFromMemory(Device(), Pellora::Resources::Find(Pellora::Resources::FrameNoShadow));
        PhotoAnimation::SetFrameTexture(*this, mFrameWhiteNoShadow);
        PhotoAnimation::SetFramesEnabled(*this, true);
        break;
    default:
        PhotoAnimation::SetFramesEnabled(*this, false);
        break;
    }
}

std::vector<std::size_t> RenderingGame::EndCreditPhotos() const
{
    std::vector<std::size_t> positions;
    mProject.GetEndCreditIndexes(positions);
    return positions;
}

// The credit collage shows the credited photos by their paths, whether or not they are in the photo
// list; the final and the mid-show collages share the canvases of the photo list.
void RenderingGame::ScheduleCollages()
{
    mCollages.clear();
    mCollageTextures.clear();
    if (!mProject.m_EndCreditInfo.empty()) {
        std::vector<std::filesystem::path> credited;
        for (const auto& entry : mProject.m_EndCreditInfo) {
            credited.push_back(ToPath(entry.first));
        }
        const auto photos = PrepareCollage(credited, ScriptEntryCount(CreditCollageScript));
        AddComponents(BuildCollage(CreditCollageScript, photos, mShowLength, mCollageTimeScale, true));
    }
    std::vector<std::filesystem::path> listed;
    for (const auto& path : mProject.m_OrigImages) {
        listed.push_back(ToPath(path));
    }
    const auto shown = std::max(ScriptEntryCount(FinalCollageScript), ScriptEntryCount(MidShowCollageScript));
    mCollagePhotos = PrepareCollage(listed, shown);
    AddComponents(BuildCollage(
        FinalCollageScript, mCollagePhotos, mShowLength - FinalCollageLead, mCollageTimeScale, false));
}

// Only the canvases a collage shows get a texture, and the loader draws each only around the times
// its collage shows it, so a large project never holds more than a collage's worth of canvases.
std::vector<PreparedPhoto> RenderingGame::PrepareCollage(
    const std::vector<std::filesystem::path>& paths, std::size_t wanted)
{
    auto photos = PlanCollagePhotos(paths, wanted);
    for (const auto& photo : photos) {
        mCollageTextures.push_back(mLoader->Canvas(photo.path));
    }
    ThrowIfCancelled();
    return photos;
}

std::vector<std::shared_ptr<BlurPhoto>> RenderingGame::BuildCollage(int script,
    const std::vector<PreparedPhoto>& photos, float collageStart, float timeScale, bool onePerPhoto)
{
    std::vector<std::shared_ptr<BlurPhoto>> built;
    auto entries = LoadScript(script);
    if (!entries || mCollageTextures.empty()) {
        return built;
    }
    const auto order = CollagePhotoOrder(entries->size(), photos.size(), onePerPhoto);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PreparedPhoto& photo = photos[order[k]];
        const auto texture = std::find_if(mCollageTextures.rbegin(), mCollageTextures.rend(),
            [&photo](const auto& candidate) { return candidate->Path == photo.path; });
        if (texture == mCollageTextures.rend()) {
            continue;
        }
        auto& entry = (*entries)[k];
        ScaleCollageEntry(*entry, timeScale);
        auto blurPhoto = std::make_shared<BlurPhoto>(*this, mPerspectiveCamera, *texture, photo.texRight,
            photo.texBottom, entry, collageStart + entry->delay, script);
        mCollages.push_back(blurPhoto);
        built.push_back(std::move(blurPhoto));
    }
    return built;
}

void RenderingGame::AddComponents(const std::vector<std::shared_ptr<BlurPhoto>>& photos)
{
    Components().insert(Components().end(), photos.begin(), photos.end());
}

// A slot's photos are on screen while its entry is current; the last slot's transition stays after
// the timeline's end and finishes by its own timing, so its photos stay until the show ends.
void RenderingGame::ScheduleLoads()
{
    for (std::size_t k = 0; k < mTimeline.size(); ++k) {
        const auto& entry = mTimeline[k];
        const float end = k + 1 == mTimeline.size() ? std::numeric_limits<float>::infinity() : entry.endTime;
        for (const auto& photo : entry.animation->Photos()) {
            mLoader->Schedule(*photo, entry.startTime, end);
        }
    }
    for (const auto& photo : mCollages) {
        mLoader->Schedule(photo->Texture(), photo->StartTime(), photo->EndTime());
    }
    mLoader->Plan(LoadAheadSeconds);
}

void RenderingGame::LoadAhead(double t)
{
    if (mLoader) {
        mLoader->LoadAhead(static_cast<float>(t));
    }
}

void RenderingGame::BuildTimeline()
{
    const auto layout = ComputeTimelineLayout(mShowLength);
    mTimelineEnd = layout.timelineEnd;
    float startTime = layout.gap;
    unsigned filled = 0;
    unsigned idleAttempts = 0;
    // A project whose photos are all gone fills no slot: a whole round of kinds without one ends it.
    for (unsigned attempt = 0; filled < layout.slotCount && idleAttempts < TransitionKinds().size(); ++attempt) {
        ThrowIfCancelled();
        const auto candidate = CreateTransition(attempt, startTime);
        const bool slotFilled = FillSlot(candidate, filled, layout.gap, startTime);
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
void RenderingGame::CutOnTheBeat()
{
    mBeats.clear();
    if (!mProject.m_BeatCuts || !mBeatSource) {
        return;
    }
    mBeats = mBeatSource(mProject);
    SnapSlotsToBeats(mTimeline, mBeats, mTimelineEnd - LastStartMargin,
        [](const TimelineEntry& entry) { return entry.animation != nullptr && entry.animation->As<NullPhoto>(); });
}

RenderingGame::Candidate RenderingGame::Made(std::shared_ptr<PhotoAnimation> animation, bool fixedPhotoIndex)
{
    const int count = animation->GetPhotoCount();
    return {std::move(animation), count, fixedPhotoIndex, std::nullopt, {}};
}

// The transition factory: attempt n makes kind n modulo the number of kinds. The order is part of
// the show, since a seed gives the same show only with the same order.
std::span<const RenderingGame::TransitionMaker> RenderingGame::TransitionKinds()
{
    static constexpr auto kinds = std::to_array<TransitionMaker>({
        &RenderingGame::MakeTint,
        &RenderingGame::MakeEffect<PixelCheckeredPhoto, 2>,
        &RenderingGame::MakeEffect<PixelRevealTurningDiamondPhoto, 2>,
        &RenderingGame::MakePrism<true>,
        &RenderingGame::MakePrism<false>,
        &RenderingGame::MakeEmptySlot,
        &RenderingGame::MakeExpandingCircle,
        &RenderingGame::MakeFourInOne,
        &RenderingGame::MakeColorSwipe,
        &RenderingGame::MakeTiles,
        &RenderingGame::MakeEffect<PixelAlphaStripePhoto, 2>,
    });
    return kinds;
}

RenderingGame::Candidate RenderingGame::CreateTransition(unsigned attempt, float startTime)
{
    const auto kinds = TransitionKinds();
    return (this->*kinds[attempt % kinds.size()])(startTime);
}

// An effect that shows `needed` photos at once, when the picker still has a group that large.
template <typename Effect, int Needed>
RenderingGame::Candidate RenderingGame::MakeEffect(float)
{
    if (Needed > 1 && !mPicker.HasGroupOf(Needed)) {
        return {};
    }
    return Made(std::make_shared<Effect>(
        *this, mPerspectiveCamera, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())));
}

RenderingGame::Candidate RenderingGame::MakeTint(float)
{
    return Made(std::make_shared<TintPhoto>(
                    *this, mPerspectiveCamera, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())),
        true);
}

template <bool Horizontal>
RenderingGame::Candidate RenderingGame::MakePrism(float startTime)
{
    auto candidate = MakeEffect<PrismPhoto, 3>(startTime);
    if (candidate.animation) {
        candidate.animation->As<PrismPhoto>()->Configure(
            Horizontal ? PrismPhoto::HorizontalStrips : PrismPhoto::VerticalStrips);
        candidate.photoCount = candidate.animation->GetPhotoCount();
    }
    return candidate;
}

RenderingGame::Candidate RenderingGame::MakeEmptySlot(float startTime)
{
    return mPicker.HasGroupOf(3) ? CreateEmptySlot(startTime) : Candidate{};
}

RenderingGame::Candidate RenderingGame::MakeExpandingCircle(float)
{
    return CreateExpandingCircle();
}

RenderingGame::Candidate RenderingGame::MakeFourInOne(float startTime)
{
    auto candidate = MakeEffect<FourInOnePhoto, 6>(startTime);
    if (auto* four = candidate.animation ? candidate.animation->As<FourInOnePhoto>() : nullptr) {
        four->SetStaggeredExit(true);
        four->SetGrid(2, 2);
    }
    return candidate;
}

RenderingGame::Candidate RenderingGame::MakeColorSwipe(float startTime)
{
    auto candidate = MakeEffect<ColorVerticalSwipePhoto, 2>(startTime);
    if (candidate.animation) {
        candidate.animation->As<ColorVerticalSwipePhoto>()->SetWipeLeftToRight(1);
    }
    return candidate;
}

RenderingGame::Candidate RenderingGame::MakeTiles(float startTime)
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
RenderingGame::Candidate RenderingGame::CreateEmptySlot(float startTime)
{
    std::shuffle(mCollageTextures.begin(), mCollageTextures.end(), mRandom);
    const auto width = static_cast<float>(ScreenWidth());
    const auto height = static_cast<float>(ScreenHeight());
    auto candidate = Made(std::make_shared<NullPhoto>(*this, mPerspectiveCamera, width, height));
    if (mTimelineEnd > startTime + MidShowCollageRoom) {
        candidate.collage =
            BuildCollage(MidShowCollageScript, mCollagePhotos, startTime, mCollageTimeScale, false);
    }
    return candidate;
}

// Each circle record is used once, in project order, whether or not its photo is still in the show.
RenderingGame::Candidate RenderingGame::CreateExpandingCircle()
{
    const auto& records = mProject.m_CirclesInfo;
    if (mNextCircle >= records.size()) {
        return {};
    }
    const CirclesInfo& record = records[mNextCircle++];
    const auto photo = std::find(mLoadedPaths.begin(), mLoadedPaths.end(), ToPath(record.ImagePath));
    if (photo == mLoadedPaths.end()) {
        return {};
    }
    auto circle = std::make_shared<ExpandingCirclePhoto2>(*this, mPerspectiveCamera,
        static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()), CircleStartGreyness);
    circle->SetCircles(CircleCentres(record));
    Candidate candidate = Made(std::move(circle));
    candidate.circlePhoto = static_cast<std::size_t>(photo - mLoadedPaths.begin());
    return candidate;
}

// One attempt of the timeline loop: true when the candidate took a slot number, whether or not the
// slot still fits before the end of the timeline (one that does not is kept but never shown).
bool RenderingGame::FillSlot(const Candidate& candidate, unsigned slot, float gap, float& startTime)
{
    // Pick even without a transition: the picker's cursors move on exactly as when one was made.
    const auto picked = candidate.circlePhoto
        ? PickedPhotos{candidate.circlePhoto, std::nullopt, std::nullopt}
        : mPicker.Pick(candidate.photoCount);
    if (!candidate.animation || picked.empty() || !picked.front()) {
        return false;
    }
    auto& animation = *candidate.animation;
    animation.SetShown(false);
    std::vector<std::filesystem::path> photoPaths;
    for (const auto& index : picked) {
        animation.AddPhoto(index ? mLoadedPhotos[*index] : nullptr);
        if (index) {
            photoPaths.push_back(mLoadedPaths[*index]);
        }
    }
    Components().push_back(candidate.animation);
    mAnimations.push_back(&animation);

    const float hold = animation.GetHoldTime();
    const int photoIndex = candidate.fixedPhotoIndex ? 0 : static_cast<int>(slot % mLoadedPhotos.size());
    const auto& first = *mLoadedPhotos[*picked.front()];
    const auto motion = MotionFor(photoIndex, first.Width < first.Height);
    if (startTime + LastStartMargin < mTimelineEnd) {
        TimelineEntry entry;
        entry.animation = &animation;
        entry.startTime = startTime;
        entry.holdTime = hold;
        entry.totalTime = hold + SlotOverhead;
        entry.endTime = startTime + entry.totalTime;
        entry.enterTime = PhaseSeconds;
        entry.restTime = PhaseSeconds;
        entry.leftToRight = motion.leftToRight;
        entry.motion = motion.motion;
        entry.photoIndex = photoIndex;
        entry.photoPaths = std::move(photoPaths);
        mTimeline.push_back(std::move(entry));
        startTime += hold + SlotOverhead + gap;
    }
    return true;
}

// Drawn over the photos and collages, in this order.
void RenderingGame::CreateOverlays(std::span<const std::size_t> endCredits)
{
    if (mProject.m_ShowSinewave) {
        CreateSineWaves();
    }
    mBlack =
        std::make_shared<Black>(*this, mOrthoCamera, static_cast<int>(ScreenWidth()), static_cast<int>(ScreenHeight()));
    Components().push_back(mBlack);
    mTexts.clear();
    if (mProject.m_PlainTitleEffect || !SlantedTitleDrawsTitle()) {
        CreatePlainTitle();
    } else {
        CreateSlantedTitle();
    }
    CreateTheEnd();
    CreateCredits(endCredits);
}

std::shared_ptr<PlainText> RenderingGame::MakePlainText(const QString& text, float startTime, float duration)
{
    const int textureSize = TextTextureSize(mProject.m_ScreenWidth);
    const QFont font =
        TitleFont(TitleFontFamily(mProject.m_PlainFontAvailable), TitleFontPixels(mProject.m_ScreenWidth));
    auto plain = std::make_shared<PlainText>(*this, mPerspectiveCamera, MakeTextBitmap(textureSize, font, text),
        MakeShadowBitmap(textureSize, font, text));
    plain->SetStartTime(startTime);
    plain->SetDuration(duration);
    plain->SetDrifting(true);
    plain->SetShown(true);
    Components().push_back(plain);
    mTexts.push_back({"PlainText", text.toStdString(), startTime, startTime + duration});
    return plain;
}

void RenderingGame::CreatePlainTitle()
{
    mTitle = MakePlainText(QString::fromStdU16String(mProject.m_PlainTextTitle), 0.0f, TitleDuration);
}

// A title with characters the letter pictures lack would come out garbled in the slanted style;
// the plain title draws any text.
bool RenderingGame::SlantedTitleDrawsTitle()
{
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

void RenderingGame::CreateSlantedTitle()
{
    auto title = std::make_shared<Fake3DTextBigBmp>(*this, mOrthoCamera, Utf16ToUtf8(mProject.m_PlainTextTitle),
        ScreenWidth(), ScreenHeight(), mOffsetX, mOffsetY);
    title->SetShown(true);
    Components().push_back(title);
    if (!title->Text().empty()) {
        // The wipe speeds up per frame, so its length follows the frame rate; this is the last
        // exported frame that still draws the title (its clock starts with the first frame).
        const int fps = std::max(mProject.m_FPS, 1);
        const float end = TitleSpreadTime + static_cast<float>(WipeFrameCount(fps)) / static_cast<float>(fps);
        mTexts.push_back({"Fake3DTextBigBmp", title->Text(), 0.0f, end});
    }
    mTitle = std::move(title);
}

void RenderingGame::CreateTheEnd()
{
    mTheEnd = MakePlainText(QStringLiteral("The End"), mShowLength - TheEndLead, TheEndLead);
}

// Each of the first three credit photos gets its block, in step with the credit collage.
void RenderingGame::CreateCredits(std::span<const std::size_t> endCredits)
{
    const int textureSize = TextTextureSize(mProject.m_ScreenWidth);
    const auto fonts = CreditFontSizes(mProject.m_ScreenWidth);
    for (std::size_t block = 0; block < std::min(endCredits.size(), MaxCreditBlocks); ++block) {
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
        const CreditBlockLayout layout = CreditBlock(block, mShowLength, mCollageTimeScale);
        auto credits = std::make_shared<PlainWicText>(*this, mPerspectiveCamera, renderer.Bitmap(),
            renderer.ShadowBitmap(), renderer.LineSizes(), layout.startTime, layout.endTime);
        const CollageFit fit = CollageFitFor(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
        credits->SetPosition({layout.position[0] * fit.across, layout.position[1] * fit.down});
        credits->SetSizeScale(fit.size);
        credits->SetShadowOffset(layout.shadowOffset);
        credits->SetShown(true);
        Components().push_back(credits);
        mTexts.push_back({"PlainWicText", text.toStdString(), layout.startTime, layout.endTime});
        mCredits[block] = std::move(credits);
    }
}

void RenderingGame::CreateSineWaves()
{
    struct Ribbon {
        float phaseSpeed;
        bool breathing;
        bool travelling;
        float depth;
        std::array<std::array<int, 3>, 4> colors;
    };
    static constexpr std::array<Ribbon, 2> ribbons = {{
        {1.8f, true, false, 0.02f, {{{0, 140, 233}, {133, 22, 233}, {237, 28, 36}, {238, 77, 233}}}},
        {3.0f, false, true, 0.05f, {{{238, 3, 137}, {236, 88, 40}, {128, 0, 255}, {0, 140, 233}}}},
    }};
    const auto width = static_cast<float>(ScreenWidth());
    const auto height = static_cast<float>(ScreenHeight());
    for (std::size_t k = 0; k < ribbons.size(); ++k) {
        const Ribbon& ribbon = ribbons[k];
        auto wave = std::make_shared<SineWave>(*this, mOrthoCamera, width, height, ribbon.phaseSpeed, ribbon.breathing,
            ribbon.travelling, ribbon.depth, mOffsetX, mOffsetY, 0.0f, mShowLength);
        for (const auto& [red, green, blue] : ribbon.colors) {
            wave->AppendColor({static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, 1.0f});
        }
        wave->SetShown(true);
        Components().push_back(wave);
        mSineWaves[k] = std::move(wave);
    }
}

void RenderingGame::RenderFrame(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    // After the timeline's end the transition shown last stays and finishes by its own timing.
    if (t <= mTimelineEnd) {
        SwitchTimeline(t);
    }
    if (mLoader) {
        mLoader->MakeReady(Device(), t);
        for (auto& failure : mLoader->TakeFailures()) {
            Warn(std::move(failure));
        }
    }
    // A background that covers every sample, or puts back the cleared and drawn target of an
    // earlier frame, overwrites colour and depth anyway; clearing the four-sample target first
    // would only add writes to every sample.
    if (mBackground == nullptr || !mBackground->OverwritesTarget(frameTime)) {
        Context().ClearRenderTargetView(ColorView(), ClearColor);
        Context().ClearDepthStencilView(DepthView(), Library::ClearDepth | Library::ClearStencil, 1.0f, 0);
    }
    Game::RenderFrame(frameTime);
    Present();
}

void RenderingGame::SwitchTimeline(float t)
{
    const auto found = FindTimelineEntry(mTimeline, t);
    if (!found) {
        if (mCurrentAnimation != nullptr) {
            mCurrentAnimation->SetShown(false);
        }
        mShownPhotoIndex = -1;
        mCurrentAnimation = nullptr;
        mCurrentStart = 0.0f;
        return;
    }
    const auto& entry = mTimeline[*found];
    if (entry.startTime == mCurrentStart || entry.animation == mCurrentAnimation) {
        return;
    }
    if (mCurrentAnimation != nullptr) {
        mCurrentAnimation->SetShown(false);
    }
    mShownPhotoIndex = entry.photoIndex;
    mCurrentStart = entry.startTime;
    mCurrentAnimation = entry.animation;
    mCurrentAnimation->SetShown(true);
    mCurrentAnimation->SetPhaseTimes(entry.enterTime, entry.holdTime, entry.restTime);
    mCurrentAnimation->SetLeftToRight(entry.leftToRight ? 1 : 0);
    mCurrentAnimation->SetEnterMode(static_cast<int>(entry.enterMode));
    mCurrentAnimation->SetLeaveMode(static_cast<int>(entry.leaveMode));
    mCurrentAnimation->SetMotion(static_cast<int>(entry.motion), entry.startTime);
}

void RenderingGame::SetCaptureLimit(std::int32_t framesPerSecond, std::int32_t durationSeconds)
{
    mCaptureLimit = std::int64_t{std::max(framesPerSecond, 0)} * std::max(durationSeconds, 0);
}

void RenderingGame::CaptureFrame(bool& lastFrame)
{
    ++mFramesCaptured;
    const std::size_t width = ScreenWidth();
    const std::size_t height = ScreenHeight();
    mCaptureBuffer.resize(width * height * 4);
    // A frame that cannot be read throws rather than going into the video as a copy of the last.
    ReadPresentedPicture([&](std::span<const std::uint8_t> pixels) {
        ConvertToEncoderLayout(pixels, width, height, width * 4, mCaptureBuffer);
    });
    lastFrame = mCaptureLimit > 0 && mFramesCaptured >= mCaptureLimit;
}

} // namespace Rendering
