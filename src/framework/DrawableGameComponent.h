// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GameComponent.h"
#include "framework/GpuResources.h"
#include "framework/PixelArea.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Library
{
class Camera;

// Everything that decides what a component draws in one frame, as bytes: two frames in which it
// signs alike get the same pixels and leave the same states from it. Empty: it draws nothing and
// changes no state.
using DrawSignature = std::vector<std::byte>;

template <typename Value>
void AppendToSignature(DrawSignature& signature, const Value& value)
{
    static_assert(std::is_trivially_copyable_v<Value>);
    const std::size_t at = signature.size();
    signature.resize(at + sizeof(Value));
    std::memcpy(signature.data() + at, &value, sizeof(Value));
}

// The serial of the texture a view shows, 0 for none: a texture made again signs anew.
inline std::uint64_t TextureSerial(const ShaderResourceView& view)
{
    return view ? view.Texture()->Serial() : 0;
}

// A component that draws: Render is called every frame while it is shown.
class DrawableGameComponent : public GameComponent
{
    RTTI_DECLARATIONS(DrawableGameComponent, GameComponent)

public:
    DrawableGameComponent(Game& game, std::shared_ptr<Camera> camera);

    virtual void SetShown(bool shown);
    virtual void Render(const FrameTime& frameTime);
    // The signature of the next Render at frameTime, while shown; none when the component cannot
    // tell, and then it is drawn in every frame.
    virtual std::optional<DrawSignature> Signature(const FrameTime& frameTime) const;
    // The pixels the next Render at frameTime may change, while shown; none when it may change any.
    // Drawing is kept within the area, so one too small cuts the component's picture.
    virtual std::optional<PixelArea> DrawnArea(const FrameTime& frameTime) const;

    bool IsShown() const;
    const std::shared_ptr<Camera>& GetCamera() const;

protected:
    bool mShown = true;
    std::shared_ptr<Camera> mCamera; // may be empty
};
}
