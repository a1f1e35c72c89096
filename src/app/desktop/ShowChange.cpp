// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/ShowChange.h"

#include "app/desktop/CPelloraDlg.h"

namespace Pellora::Desktop {

ShowChange::ShowChange(CPelloraDlg& window, ProjectSettings before, ProjectSettings after, int field)
    : mWindow(window), mBefore(std::move(before)), mAfter(std::move(after)), mField(field)
{
}

void ShowChange::undo()
{
    mWindow.ApplyShow(mBefore);
}

void ShowChange::redo()
{
    // QUndoStack::push calls redo at once, while the edit is already shown; later redos apply
    // mAfter.
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    mWindow.ApplyShow(mAfter);
}

bool ShowChange::mergeWith(const QUndoCommand* other)
{
    // Called only for a step with the same id, so the cast holds; mBefore stays, so undo goes back
    // past the whole merged run.
    mAfter = static_cast<const ShowChange*>(other)->mAfter;
    return true;
}

} // namespace Pellora::Desktop
