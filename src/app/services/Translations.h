// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

namespace Pellora {

// Shows the program's texts in the language of locale, as far as a translation exists; the texts in
// the sources are English and need none. Qt's own translation (the standard buttons and dialogs) is
// loaded too when the system has it. The translators belong to app. Returns whether the program's own
// translation was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace Pellora
