// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PhotoLoader.h"

#include "show/CollagePreparation.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Rendering {

namespace {

// Decoded photos (tens of megabytes each) come and go all through a show. glibc serves a block of
// that size from its heap once one such block was freed, where freed room is seldom given back, so
// memory would creep up with every photo; a fixed threshold keeps every large block mapped on its
// own and returned when freed.
constexpr int LargeBlockBytes = 4 * 1024 * 1024;

void ReturnLargeBlocksToTheSystem()
{
    static std::once_flag once;
    // call_once sets the glibc threshold at most once per process, however many loaders are made.
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, LargeBlockBytes); });
}

} // namespace

PhotoLoader::PhotoLoader()
{
    ReturnLargeBlocksToTheSystem();
}

std::shared_ptr<Library::TextureRes> PhotoLoader::Photo(const Library::DecodedPicture& layout, std::uint32_t dim)
{
    // The key includes the canvas flag, so a photo and its collage canvas from one path get
    // separate items and textures.
    const auto known = mByPath.find({layout.path, false});
    if (known != mByPath.end()) {
        return mItems[known->second]->texture;
    }
    Item& item = *mItems[AddItem(layout.path, false, dim)];
    // An item with no width is Failed at once. Request only queues Idle items, so it is never
    // decoded and its texture is never described.
    if (layout.width == 0) {
        item.state = State::Failed;
    } else {
        item.texture->Describe(layout.path, layout.dim, layout.width, layout.height);
    }
    return item.texture;
}

std::shared_ptr<Library::TextureRes> PhotoLoader::Canvas(const std::filesystem::path& path)
{
    const auto known = mByPath.find({path, true});
    if (known != mByPath.end()) {
        return mItems[known->second]->texture;
    }
    // A canvas is always square, CollageCanvasSize on each side.
    Item& item = *mItems[AddItem(path, true, CollageCanvasSize)];
    item.texture->Describe(path, CollageCanvasSize, CollageCanvasSize, CollageCanvasSize);
    return item.texture;
}

std::size_t PhotoLoader::AddItem(const std::filesystem::path& path, bool canvas, std::uint32_t dim)
{
    auto item = std::make_unique<Item>();
    item->path = path;
    item->canvas = canvas;
    item->dim = dim;
    item->texture = std::make_shared<Library::TextureRes>();
    // Items are never removed, so the indices stored in both maps stay valid. unique_ptr keeps
    // each Item in place while mItems grows.
    const std::size_t index = mItems.size();
    mByPath.emplace(std::pair{path, canvas}, index);
    mByTexture.emplace(item->texture.get(), index);
    mItems.push_back(std::move(item));
    return index;
}

void PhotoLoader::Schedule(const Library::TextureRes& texture, float start, float end)
{
    const auto found = mByTexture.find(&texture);
    // A texture that is not one of this loader's is ignored.
    if (found != mByTexture.end()) {
        mIntervals.push_back({start, end, found->second});
    }
}

void PhotoLoader::Plan(float lookAhead)
{
    // The intervals are moved into the plan, and clear returns the moved-from vector to a known
    // empty state.
    mPlan = ResidencyPlan(std::move(mIntervals), lookAhead);
    mIntervals.clear();
}

void PhotoLoader::LoadAhead(float t)
{
    // The lock covers Request, which changes states that workers read. Nothing is released here.
    const std::lock_guard lock(mLock);
    mPlan.Due(t, mDue);
    mPlan.Wanted(t, mWantedList);
    Request(mDue);
    Request(mWantedList);
}

void PhotoLoader::MakeReady(Library::GraphicsDevice& device, float t)
{
    // Order matters: unwanted pixels are let go before new decodes start, everything already
    // decoded is uploaded without waiting, and only the due pictures are waited for.
    mPlan.Wanted(t, mWantedList);
    mPlan.Due(t, mDue);
    std::unique_lock lock(mLock);
    Release(mWantedList);
    Request(mDue);
    Request(mWantedList);
    for (const std::size_t index : mWantedList) {
        if (mItems[index]->state == State::Decoded) {
            Upload(device, *mItems[index], lock);
        }
    }
    const auto pending = [this](std::size_t index) {
        return mItems[index]->state == State::Queued || mItems[index]->state == State::Decoding;
    };
    // The notice fires only when some due picture is still queued or decoding.
    const bool waiting = std::any_of(mDue.begin(), mDue.end(), pending);
    if (waiting && mWaitNotice) {
        mWaitNotice(true);
    }
    const auto waitStart = std::chrono::steady_clock::now();
    for (const std::size_t index : mDue) {
        // wait drops the lock while blocked, and Decode's notify_all wakes it. A Failed picture
        // also ends the wait but is not uploaded.
        mDecoded.wait(lock, [&] { return !pending(index); });
        if (mItems[index]->state == State::Decoded) {
            Upload(device, *mItems[index], lock);
        }
    }
    if (waiting) {
        mWaited += std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStart).count();
        if (mWaitNotice) {
            mWaitNotice(false);
        }
    }
}

// A picture still decoding is left to finish; the next frame lets it go if it is still not wanted.
void PhotoLoader::Release(const std::vector<std::size_t>& wanted)
{
    // mWanted is reused scratch space, one flag per item, refilled on every call.
    mWanted.assign(mItems.size(), 0);
    for (const std::size_t index : wanted) {
        mWanted[index] = 1;
    }
    for (std::size_t index = 0; index < mItems.size(); ++index) {
        Item& item = *mItems[index];
        // Idle items hold nothing, a worker is still writing a Decoding one, and a Failed one
        // stays failed. Queued items that are not wanted become Idle here, and Decode then skips
        // them.
        if (mWanted[index] != 0 || item.state == State::Idle || item.state == State::Decoding ||
            item.state == State::Failed) {
            continue;
        }
        item.texture->ReleasePixels();
        item.picture = {};
        item.bitmap = QImage();
        item.state = State::Idle;
    }
}

void PhotoLoader::Request(const std::vector<std::size_t>& pictures)
{
    for (const std::size_t index : pictures) {
        // Only Idle items are submitted, so each picture is queued once until it is let go again.
        if (mItems[index]->state == State::Idle) {
            mItems[index]->state = State::Queued;
            mPool.Submit([this, index] { Decode(index); });
        }
    }
}

// Worker thread. A picture let go while it waited in the queue is skipped.
void PhotoLoader::Decode(std::size_t index)
{
    Item& item = *mItems[index];
    {
        const std::lock_guard lock(mLock);
        // A release followed by a new request can queue an item twice. The first task to get here
        // marks it Decoding, and the later one returns.
        if (item.state != State::Queued) {
            return;
        }
        item.state = State::Decoding;
    }
    // Decoding runs without the lock, so the game thread and other workers are not held up.
    Library::DecodedPicture picture;
    QImage bitmap;
    bool decoded = false;
    try {
        if (item.canvas) {
            bitmap = PrepareCollageCanvas(item.path);
            decoded = !bitmap.isNull();
        } else {
            picture = Library::DecodePicture(item.path, item.dim);
            decoded = !picture.Empty();
        }
    } catch (...) {
        decoded = false; // the canvas could not be made, or memory ran out: the picture shows nothing
    }
    {
        const std::lock_guard lock(mLock);
        item.picture = std::move(picture);
        item.bitmap = std::move(bitmap);
        item.state = decoded ? State::Decoded : State::Failed;
        // mReported keys on the path, so a photo and its canvas failing together give one line.
        if (!decoded && mReported.insert(item.path).second) {
            mFailures.push_back("photo \"" + item.path.string() + "\" cannot be decoded; it shows nothing");
        }
    }
    // The notify comes after the lock is dropped and wakes any MakeReady wait.
    mDecoded.notify_all();
}

// The pixels move out of the item first, so workers are not held up while they go to the GPU.
void PhotoLoader::Upload(Library::GraphicsDevice& device, Item& item, std::unique_lock<std::mutex>& lock)
{
    const Library::DecodedPicture picture = std::move(item.picture);
    const QImage bitmap = std::move(item.bitmap);
    item.picture = {};
    item.bitmap = QImage();
    // Resident is set before unlocking, so Release and the waits see the item as done while the
    // upload runs.
    item.state = State::Resident;
    lock.unlock();
    if (item.canvas) {
        item.texture->CreateFromImage(device, bitmap, item.path, Library::TextureRes::MipChain::Full);
    } else {
        item.texture->Upload(device, picture, Library::TextureRes::MipChain::Full);
    }
    // The caller's loop and wait expect the lock held again.
    lock.lock();
}

std::size_t PhotoLoader::ResidentCount() const
{
    const std::lock_guard lock(mLock);
    return static_cast<std::size_t>(std::count_if(
        mItems.begin(), mItems.end(), [](const auto& item) { return item->state == State::Resident; }));
}

std::uint64_t PhotoLoader::ResidentBytes() const
{
    const std::lock_guard lock(mLock);
    std::uint64_t bytes = 0;
    for (const auto& item : mItems) {
        if (item->state == State::Resident && item->texture->View) {
            // Photos count Dim * Dim * 4 bytes, and canvases count Dim * Height * 4. A 2048 photo
            // counts 16 MiB; the mip levels are not counted.
            bytes += std::uint64_t{item->texture->Dim} * (item->canvas ? item->texture->Height : item->texture->Dim) * 4;
        }
    }
    return bytes;
}

std::vector<std::string> PhotoLoader::TakeFailures()
{
    const std::lock_guard lock(mLock);
    // The list is returned and emptied together, so each failure is handed out once.
    return std::exchange(mFailures, {});
}

} // namespace Rendering
