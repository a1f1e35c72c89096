// SPDX-License-Identifier: GPL-3.0-or-later
// The show keeps photo pixels in memory only around the times they are on screen, and never lets
// go of one a frame draws.

#include "show/RenderingGame.h"

#include "ShowFixture.h"
#include "show/CollageLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Rendering::Testing {
namespace {

std::unique_ptr<RenderingGame> PrepareShow(const std::filesystem::path& project)
{
    auto game = std::make_unique<RenderingGame>(
        [](std::uint32_t& w, std::uint32_t& h) {
            w = 160;
            h = 90;
        },
        Library::TargetKind::ExportWindow);
    game->SetSeed(3);
    game->SetProjectPath(project);
    game->CreateSizedObjects();
    game->Prepare();
    return game;
}

// A slot draws within its times; the last one goes on until the show ends.
bool SlotDrawsAt(const RenderingGame& game, const PhotoAnimation* animation, float t)
{
    const auto& timeline = game.Timeline();
    const auto entry = std::find_if(timeline.begin(), timeline.end(),
        [animation](const TimelineEntry& candidate) { return candidate.animation == animation; });
    return entry != timeline.end() && entry->startTime <= t && (t <= entry->endTime || &*entry == &timeline.back());
}

// Everything the current slot and the collages draw at t has its pixels.
void ExpectDrawnPhotosReady(const RenderingGame& game, float t)
{
    if (const PhotoAnimation* current = game.CurrentAnimation(); current != nullptr && SlotDrawsAt(game, current, t)) {
        for (const auto& photo : current->Photos()) {
            EXPECT_TRUE(photo->Width == 0 || photo->View) << photo->Path << " at " << t;
        }
    }
    for (const auto& collage : game.Collages()) {
        if (CollagePhotoShownAt(collage->StartTime(), collage->Entry().disappear, t)) {
            EXPECT_TRUE(collage->Texture().View) << collage->PhotoPath() << " at " << t;
        }
    }
}

TEST(PhotoLoaderTest, ForwardPlayHoldsAFewPhotosAndEverythingItDraws)
{
    ShowFolder folder;
    std::vector<std::filesystem::path> photos;
    for (int i = 0; i < 40; ++i) {
        photos.push_back(folder.AddPhoto("p" + std::to_string(i) + ".png", i % 3 == 0 ? 48 : 64, 48,
            QColor::fromHsv(i * 9, 200, 200)));
    }
    auto game = PrepareShow(folder.Save(ShowFolder::MakeProject(photos, 120)));
    EXPECT_EQ(game->Loader()->ResidentCount(), 0u) << "Prepare reads headers only";
    game->Clock().fixedStep = 0.25;
    std::size_t mostResident = 0;
    for (int frame = 0; frame < 480; ++frame) {
        game->RunFrame();
        ExpectDrawnPhotosReady(*game, static_cast<float>(game->GetFrameTime().sinceStart));
        mostResident = std::max(mostResident, game->Loader()->ResidentCount());
    }
    EXPECT_GT(mostResident, 0u);
    EXPECT_LE(mostResident, 20u) << "of 40 photos and their collage canvases";
    EXPECT_TRUE(game->Warnings().empty());
}

// Seeking as the preview does: the frame at the new time waits for its photos, and says so while
// it waits.
TEST(PhotoLoaderTest, SeeksBothWaysDrawEverythingTheyShow)
{
    ShowFolder folder;
    // Large enough that decoding takes longer than reaching the frame's wait.
    const auto photos = folder.AddPhotos("s", 9, 1600, 1200);
    auto game = std::make_unique<RenderingGame>(
        [](std::uint32_t& w, std::uint32_t& h) {
            w = 160;
            h = 90;
        },
        Library::TargetKind::ExportWindow);
    std::vector<bool> notices;
    game->SetPhotoWaitNotice([&notices](bool waiting) { notices.push_back(waiting); });
    game->SetProjectPath(folder.Save(ShowFolder::MakeProject(photos, 60)));
    game->CreateSizedObjects();
    game->Prepare();
    for (const double t : {40.0, 3.0, 57.0, 20.0, 0.5}) {
        game->Clock().ShiftTo(t);
        game->LoadAhead(t);
        game->SetStepOnce();
        game->RunFrame();
        ExpectDrawnPhotosReady(*game, static_cast<float>(game->GetFrameTime().sinceStart));
    }
    EXPECT_EQ(notices.size() % 2, 0u) << "every wait that is announced is ended";
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_EQ(notices[i], i % 2 == 0);
    }
}

// A photo that vanishes after the show was prepared shows nothing and is named once; the show goes on.
TEST(PhotoLoaderTest, APhotoGoneWhileTheShowRunsIsLeftOutWithAWarning)
{
    ShowFolder folder;
    const auto photos = folder.AddPhotos("v", 3, 64, 48);
    auto game = PrepareShow(folder.Save(ShowFolder::MakeProject(photos, 30)));
    std::filesystem::remove(photos[0]);
    game->Clock().fixedStep = 0.5;
    for (int frame = 0; frame < 60; ++frame) {
        game->RunFrame();
    }
    const auto& warnings = game->Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                  [](const std::string& line) { return line.find("v0.png\" cannot be decoded") != std::string::npos; }),
        1);
    EXPECT_FALSE(game->LoadedPhotos()[0]->View);
    EXPECT_TRUE(game->LoadedPhotos()[1]->View || game->LoadedPhotos()[2]->View);
}

// Two thousand lines of one photo share one texture: the project prepares with the memory of one photo.
TEST(PhotoLoaderTest, OnePhotoListedThousandsOfTimesIsOneTexture)
{
    ShowFolder folder;
    const auto photo = folder.AddPhoto("same.png", 64, 48);
    auto game = PrepareShow(folder.Save(ShowFolder::MakeProject(std::vector(2000, photo), 30)));
    ASSERT_EQ(game->LoadedPhotos().size(), 2000u);
    EXPECT_TRUE(std::all_of(game->LoadedPhotos().begin(), game->LoadedPhotos().end(),
        [&](const auto& texture) { return texture == game->LoadedPhotos().front(); }));
    game->Clock().fixedStep = 0.5;
    for (int frame = 0; frame < 60; ++frame) {
        game->RunFrame();
        EXPECT_LE(game->Loader()->ResidentCount(), 2u) << "the photo and its collage canvas";
    }
}

} // namespace
} // namespace Rendering::Testing
