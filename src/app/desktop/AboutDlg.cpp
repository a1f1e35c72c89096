// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/AboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Pellora::Desktop {

// Every widget and the layout are given this dialog as parent, so Qt deletes them with it. The
// product name is a fixed literal, while the other texts go through tr and can be translated.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About Pellora"));
    auto* name = new QLabel(QStringLiteral("<b>Pellora Beta</b>"), this);
    // The version comes from the PELLORA_VERSION macro as a string literal, placed into the
    // translated "Version %1" pattern.
    auto* version = new QLabel(tr("Version %1").arg(QStringLiteral(PELLORA_VERSION)), this);
    auto* note = new QLabel(tr("Pellora turns your photos and music into an animated slideshow video.\n"
                                           "For help, see the README that comes with the program, or ask the\n"
                                           "people who gave it to you; please tell them what you did and what\n"
                                           "the program showed."),
        this);
    // The program links encoders under the GPL, so the whole is under it too; users have the right to
    // know their freedoms and where the full terms are.
    auto* licence = new QLabel(tr("This program is free software under the GNU General Public License,\n"
                                              "version 3 or (at your option) any later version. It comes with\n"
                                              "ABSOLUTELY NO WARRANTY; see the licence for details:\n"
                                              "https://www.gnu.org/licenses/"),
        this);
    // There is only an OK button; its accepted signal calls accept, which closes the dialog and
    // makes exec return Accepted.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Constructing the layout with this installs it on the dialog. Widgets stack top to bottom,
    // with 8-pixel gaps setting the note and the licence apart.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addWidget(licence);
    layout->addWidget(buttons);
}

} // namespace Pellora::Desktop
