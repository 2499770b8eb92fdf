/*
 * Keeps the playlist as a plain string list. The media test looks only at the file name, so a path
 * need not exist to pass.
 */
#include "player/player_playlist.h"

#include <QFileInfo>

#include "browser/file_list/media_kinds.h"

namespace orvane {

bool IsPlayerMediaFile(const QString& path) {
  return IsPlaybackFileName(QFileInfo(path).fileName().toStdString());
}

int PlayerPlaylist::AddDropped(const QStringList& paths) {
  int added = 0;
  for (const QString& path : paths) {
    if (!IsPlayerMediaFile(path)) continue;
    entries_.append(path);
    ++added;
  }
  return added;
}

void PlayerPlaylist::AddOpened(const QString& path) {
  if (!entries_.contains(path)) entries_.append(path);
}

QString PlayerPlaylist::After(const QString& path) const {
  // Only the first occurrence counts when a dropped file is listed twice.
  const qsizetype at = entries_.indexOf(path);
  // With three entries, "at" 0 gives entry 1, and "at" 2 gives empty.
  if (at < 0 || at + 1 >= entries_.size()) return {};
  return entries_[at + 1];
}

QString PlayerPlaylist::Caption(int index) const {
  if (index < 0 || index >= entries_.size()) return {};
  // Entry 0 holding "/a.mp3" reads "1.  /a.mp3".
  return QStringLiteral("%1.  %2").arg(index + 1).arg(entries_[index]);
}

}  // namespace orvane
