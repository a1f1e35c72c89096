// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GraphicsDevice.h"
#include "framework/PictureDecoder.h"
#include "framework/TextureRes.h"
#include "framework/WorkerPool.h"
#include "show/PhotoResidency.h"

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Rendering {

// Keeps the pixels of the show's photos and collage canvases in memory only around the times they
// are on screen. Prepare lays the show out from the pictures' sizes alone (read from their headers);
// while the show runs, the pictures whose turn comes within a few seconds are decoded on worker
// threads and uploaded on the game's thread, and those nothing still to come shows are let go. A
// frame waits for the pictures it draws, so every frame is the same as with everything in memory.
//
// The game's thread calls everything; the workers only decode.
class PhotoLoader {
public:
    PhotoLoader();
    PhotoLoader(const PhotoLoader&) = delete;
    PhotoLoader& operator=(const PhotoLoader&) = delete;

    // The texture of a photo laid out as layout says (ReadPictureLayout with dim); the same path
    // gives the same texture. A layout without sizes gives a texture that never shows anything.
    std::shared_ptr<Library::TextureRes> Photo(const Library::DecodedPicture& layout, std::uint32_t dim);
    // The texture of a photo's collage canvas; the same path gives the same texture.
    std::shared_ptr<Library::TextureRes> Canvas(const std::filesystem::path& path);

    // texture (one of this loader's) is drawn from start to end inclusive; end infinite: until the
    // show ends. Then Plan once, after the last Schedule.
    void Schedule(const Library::TextureRes& texture, float start, float end);
    void Plan(float lookAhead);

    // Starts decoding what the show needs from t on (after a seek, say) without waiting.
    void LoadAhead(float t);
    // Before a frame at t is drawn: lets go of what is no longer wanted, uploads what is decoded,
    // and waits for what the frame draws.
    void MakeReady(Library::GraphicsDevice& device, float t);

    std::size_t ResidentCount() const;
    // Called on the game's thread with true before MakeReady waits for a picture and with false when
    // it is done waiting, so that a window can say why it does not answer.
    void SetWaitNotice(std::function<void(bool)> notice) { mWaitNotice = std::move(notice); }
    // Seconds MakeReady spent waiting for pictures that were not decoded in time.
    double WaitedSeconds() const { return mWaited; }
    std::uint64_t ResidentBytes() const;
    // One line per photo whose header was readable but whose pixels (or canvas) did not decode,
    // each photo named once.
    std::vector<std::string> TakeFailures();

private:
    enum class State { Idle, Queued, Decoding, Decoded, Resident, Failed };
    struct Item {
        std::filesystem::path path;
        bool canvas = false;
        std::uint32_t dim = 0;
        std::shared_ptr<Library::TextureRes> texture;
        State state = State::Idle;       // with the pixels below, guarded by mLock
        Library::DecodedPicture picture; // a decoded photo, until uploaded
        QImage bitmap;                   // a prepared canvas, until uploaded
    };

    std::size_t AddItem(const std::filesystem::path& path, bool canvas, std::uint32_t dim);
    void Release(const std::vector<std::size_t>& wanted);
    void Request(const std::vector<std::size_t>& pictures);
    void Decode(std::size_t index);
    void Upload(Library::GraphicsDevice& device, Item& item, std::unique_lock<std::mutex>& lock);

    std::vector<std::unique_ptr<Item>> mItems;
    std::map<std::pair<std::filesystem::path, bool>, std::size_t> mByPath;
    std::unordered_map<const Library::TextureRes*, std::size_t> mByTexture;
    std::vector<ShowInterval> mIntervals;
    ResidencyPlan mPlan;
    std::vector<std::size_t> mDue;        // game thread: the plan's answers of the current frame
    std::vector<std::size_t> mWantedList;
    std::vector<char> mWanted;            // scratch, one flag per item
    std::vector<std::string> mFailures;
    std::set<std::filesystem::path> mReported; // a photo and its canvas fail together: one line
    double mWaited = 0.0;
    std::function<void(bool)> mWaitNotice;
    mutable std::mutex mLock;
    std::condition_variable mDecoded;
    Library::WorkerPool mPool; // last: its threads end before the items go
};

} // namespace Rendering
