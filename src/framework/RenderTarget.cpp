// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/RenderTarget.h"

#include "framework/DeviceContext.h"

#include <vector>

namespace Library
{
namespace
{
// Entries hold raw pointers into their owners, and each thread sees only its own stack.
thread_local std::vector<RenderTarget::TargetEntry> sTargetStack;

void Bind(const RenderTarget::TargetEntry& entry)
{
    entry.context->OMSetRenderTargets(entry.color, entry.depth);
    entry.context->RSSetViewports(entry.viewport);
}
}

RenderTarget::~RenderTarget()
{
    // Clears only the destroying thread's stack, since the stack is thread_local.
    ForgetTargets(this);
}

void RenderTarget::ForgetTargets(const RenderTarget* owner)
{
    // Removes every entry of owner wherever it lies, not just the top, so the entries left keep
    // their order.
    std::erase_if(sTargetStack, [owner](const TargetEntry& entry) { return entry.owner == owner; });
}

void RenderTarget::PushTarget(const TargetEntry& entry)
{
    sTargetStack.push_back(entry);
    Bind(entry);
}

// Popping an empty stack does nothing, and popping the last entry binds nothing, so the target
// last bound stays bound.
void RenderTarget::PopTarget()
{
    if (sTargetStack.empty()) {
        return;
    }
    sTargetStack.pop_back();
    if (!sTargetStack.empty()) {
        Bind(sTargetStack.back());
    }
}

std::size_t RenderTarget::TargetDepth()
{
    return sTargetStack.size();
}
}
