// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Pellora::Desktop {

// The most recently opened or saved show files, newest first, kept one path a line in a small
// text file so that the list outlives the program.
class RecentShows {
public:
    static constexpr qsizetype kKept = 8;

    // Reads the list from file, when there is one.
    explicit RecentShows(QString file);

    const QStringList& Paths() const { return mPaths; }
    // Puts path first (once) and writes the list; the oldest beyond kKept are dropped.
    void Add(const QString& path);
    // Drops a path that no longer opens, and writes the list.
    void Remove(const QString& path);

private:
    void Write() const;

    QString mFile;
    QStringList mPaths;
};

} // namespace Pellora::Desktop
