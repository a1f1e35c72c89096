// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/RecentShows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Pellora::Desktop {

RecentShows::RecentShows(QString file) : mFile(std::move(file))
{
    QFile list(mFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    // Blank lines and repeated paths are skipped, the first occurrence keeping its place; reading
    // stops once kKept paths are held.
    while (!list.atEnd() && mPaths.size() < kKept) {
        const QString path = QString::fromUtf8(list.readLine()).trimmed();
        if (!path.isEmpty() && !mPaths.contains(path)) {
            mPaths << path;
        }
    }
}

void RecentShows::Add(const QString& path)
{
    // Removing before prepending moves a path already listed to the front instead of listing it
    // twice.
    mPaths.removeAll(path);
    mPaths.prepend(path);
    while (mPaths.size() > kKept) {
        mPaths.removeLast();
    }
    Write();
}

void RecentShows::Remove(const QString& path)
{
    // The file is written only when the path was actually listed.
    if (mPaths.removeAll(path) > 0) {
        Write();
    }
}

void RecentShows::Write() const
{
    // The list is a convenience: when it cannot be written the shows themselves are unaffected.
    QDir().mkpath(QFileInfo(mFile).absolutePath());
    // QSaveFile writes to a temporary file and replaces the list only on commit, so a failed write
    // leaves the old list in place.
    QSaveFile list(mFile);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return;
    }
    for (const QString& path : mPaths) {
        list.write(path.toUtf8() + '\n');
    }
    list.commit();
}

} // namespace Pellora::Desktop
