#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

#include "shell/window/skinned_status_bar.h"

namespace orvane {

// What the status bar's boxes are written from: the panel texts the folder
// sequence and the preview set, and the list.
struct StatusFacts {
  QString pictureSize;    // panel 4
  QString fileCount;      // panel 5; blank: the list's length is shown
  QString position;       // panel 6
  int listLength = 0;
  std::int64_t totalSize = 0;
  std::optional<std::int64_t> currentSize;  // none without a current item
};

// Right box: the count, " objects", three blanks and the total size. Middle
// box: the current item's size. Left box: panels 6 and 4, three blanks between.
SkinnedStatusBar::BoxTexts StatusBoxTexts(const StatusFacts& facts, const QLocale& locale = QLocale::system());

}  // namespace orvane
