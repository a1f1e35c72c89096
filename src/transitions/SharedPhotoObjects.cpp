// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/SharedPhotoObjects.h"

#include "transitions/PieceGeometry.h"

#include "framework/GpuHelpers.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Rendering {

namespace {

// One registry slot. The context is held weakly, so the registry never keeps a context alive. The
// objects are held strongly, so a set outlives the transitions that used it until its context is
// gone.
struct Entry
{
    std::weak_ptr<Library::EglContext> context;
    std::shared_ptr<SharedPhotoObjects> objects;
};

std::mutex registryLock;
std::vector<Entry> registry;  // guarded by registryLock

}  // namespace

EffectObjects& SharedPhotoObjects::Effect(Library::GraphicsDevice& device, std::string_view pixelShaderKey,
    std::initializer_list<std::uint32_t> constantSizes)
{
    // The map's std::less<> comparator looks the view up without building a std::string. A key
    // string is made only when a new set is created.
    const auto found = effects.find(pixelShaderKey);
    if (found != effects.end()) {
        return found->second;
    }
    EffectObjects created;
    created.shaders.Create(device, pixelShaderKey);
    // Buffer i of the result matches the i-th size asked for. The map is keyed by pixel shader
    // only, so a later call with other sizes gets the set made first.
    for (const std::uint32_t size : constantSizes) {
        Library::CreateConstantBuffer(device, size, created.constantBuffers.emplace_back());
    }
    return effects.emplace(std::string(pixelShaderKey), std::move(created)).first->second;
}

const PhotoShaders& SharedPhotoObjects::Shaders(Library::GraphicsDevice& device, std::string_view vertexShaderKey,
    std::string_view pixelShaderKey, std::span<const Library::InputElementDesc> layout)
{
    // The key is the pixel shader alone, so a second request with the same pixel shader but
    // another vertex shader or layout gets the pair made first.
    const auto found = pieceShaders.find(pixelShaderKey);
    if (found != pieceShaders.end()) {
        return found->second;
    }
    PhotoShaders created;
    created.Create(device, vertexShaderKey, pixelShaderKey, layout);
    return pieceShaders.emplace(std::string(pixelShaderKey), std::move(created)).first->second;
}

void SharedPhotoObjects::CreatePieceMeshes(Library::GraphicsDevice& device)
{
    // Both meshes are made in one go, so the piece's vertex buffer tells whether both exist.
    if (piece.vertexBuffer) {
        return;
    }
    // One quad of indices per four vertices, so the index count follows TileVertexCount.
    constexpr auto indices = QuadIndices<TileVertexCount / 4>();
    piece.indexCount = static_cast<std::uint32_t>(indices.size());
    Library::CreateIndexBuffer16(device, indices, piece.indexBuffer);
    Library::CreateDynamicVertexBuffer(device, sizeof(FacedVertex) * TileVertexCount, piece.vertexBuffer);
    constexpr auto backingIndices = QuadIndices<BackingVertexCount / 4>();
    backing.indexCount = static_cast<std::uint32_t>(backingIndices.size());
    Library::CreateIndexBuffer16(device, backingIndices, backing.indexBuffer);
    // Backing vertices are bare four-float positions, the element type of TilePhoto's mBacking.
    Library::CreateDynamicVertexBuffer(device, sizeof(float) * 4 * BackingVertexCount, backing.vertexBuffer);
}

std::shared_ptr<SharedPhotoObjects> SharedPhotoObjects::For(Library::Game& game)
{
    const std::shared_ptr<Library::EglContext>& context = game.Device().Context();
    // Declared before the lock, so it is destroyed after the lock is released. The dead sets are
    // therefore freed outside the lock.
    std::vector<Entry> expired;
    std::lock_guard lock(registryLock);
    // The GL names of an expired set died with their context; releasing them does no GL work.
    const auto dead = std::partition(registry.begin(), registry.end(),
        [](const Entry& entry) { return !entry.context.expired(); });
    std::move(dead, registry.end(), std::back_inserter(expired));
    registry.erase(dead, registry.end());
    for (const Entry& entry : registry) {
        // A context that is still alive is matched by identity with the game's current context.
        if (entry.context.lock() == context) {
            return entry.objects;
        }
    }
    // A context seen for the first time gets an empty set. The caller fills it on first use.
    registry.push_back({context, std::make_shared<SharedPhotoObjects>()});
    return registry.back().objects;
}

}  // namespace Rendering
