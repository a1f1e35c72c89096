// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/services/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace Pellora {

namespace {

// Built into the program from assets/translations.
const QString kTranslations = QStringLiteral(":/i18n");

bool Install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        return false;
    }
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

bool InstallTranslations(QCoreApplication& app, const QLocale& locale)
{
    // English is the sources' own language: a stray English file must never change a text.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return false;
    }
    if (!Install(app, locale, QStringLiteral("pellora"), kTranslations)) {
        return false;
    }
    Install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

} // namespace Pellora
