#include "shell/browsing/status_texts.h"

#include "browser/file_list/byte_size_text.h"

namespace orvane {

SkinnedStatusBar::BoxTexts StatusBoxTexts(const StatusFacts& facts, const QLocale& locale) {
  // The reset writes a run of blanks into the count's panel; that counts as empty.
  const QString count = facts.fileCount.trimmed().isEmpty() ? QString::number(facts.listLength) : facts.fileCount;
  SkinnedStatusBar::BoxTexts texts;
  texts.right = count + QStringLiteral(" objects   ") + FormatByteSize(facts.totalSize, locale);
  if (facts.currentSize) texts.middle = FormatByteSize(*facts.currentSize, locale);
  texts.left = facts.position + QStringLiteral("   ") + facts.pictureSize;
  texts.leftEnd = facts.pictureSize;
  return texts;
}

}  // namespace orvane
