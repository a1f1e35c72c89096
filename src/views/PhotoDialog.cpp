// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PhotoDialog.h"

namespace Pellora::Views {

// OnInitDialog runs once, on the first show, after the caller's setters and before QDialog's own
// handling.
void PhotoDialog::showEvent(QShowEvent* event)
{
    if (!mInitialised) {
        mInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

} // namespace Pellora::Views
