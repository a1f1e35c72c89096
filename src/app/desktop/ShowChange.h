// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <QUndoCommand>

namespace Pellora::Desktop {

class CPelloraDlg;

// One step of the undo history: the whole show before and after an edit. Whole shows rather than
// field-by-field differences, so that every setting the panel and the strip hold (and any the panel
// gains later) is undone exactly, and an undone show saves to the same bytes as before the edit.
class ShowChange : public QUndoCommand {
public:
    // field >= 0 names a text field whose consecutive changes merge into one step.
    ShowChange(CPelloraDlg& window, ProjectSettings before, ProjectSettings after, int field);

    void undo() override;
    // The edit has already happened when the step is recorded, so the first call does nothing.
    void redo() override;
    int id() const override { return mField; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    CPelloraDlg& mWindow;
    ProjectSettings mBefore;
    ProjectSettings mAfter;
    int mField;
    bool mSkipFirstRedo = true;
};

} // namespace Pellora::Desktop
