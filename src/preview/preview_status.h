#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace orvane {

// What the status bar shows about the current item, from its record in the
// file list.
struct PreviewItemFacts {
  QString fileName;
  int index = -1;           // list position, 0-based
  int fileCount = 0;        // files in the list
  std::int64_t fileSize = 0;
  std::int32_t width = 0, height = 0;
  int bits = 24;
};

// The status bar panels written when an item becomes current.
struct PreviewStatusTexts {
  QString pictureSize;  // panel 4: "4000x3000 pixel - 24bit"; empty while the size is unknown
  QString fileCount;    // panel 5
  QString position;     // panel 6: "no. 3  name.jpg"
  QString fileSize;     // panel 7: " 1,234 KB"
};

PreviewStatusTexts StatusTextsForItem(const PreviewItemFacts& item, const QLocale& locale = QLocale::system());

// The zoom as the media control panel shows it: "1.00x".
QString ZoomCaption(double zoom, const QLocale& locale = QLocale::system());

}  // namespace orvane
