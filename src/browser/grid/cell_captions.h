#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "browser/file_list/file_list.h"
#include "settings/thumb_geometry.h"

class QPainter;
class QRect;

namespace orvane {

// A name that does not fit: its shortest beginning whose width with "..."
// reaches `reach`.
QString ShortenedName(const QString& name, int reach, const QFontMetrics& metrics);

// The caption texts of a file: its size in KB, its date and its picture
// properties.
QString SizeCaption(std::int32_t size);
QString DateCaption(std::int32_t dosDateTime);
QString PropertiesCaption(const PictureInfo& picture);

// The caption lines switched on, in order, for a cell `cellWidth` wide.
QStringList CaptionTexts(const FileRecord& record, const PictureInfo& picture, const CaptionLines& lines,
                         int cellWidth, const QFontMetrics& metrics);

// The two information lines of the picture card: the name in bold, then
// size, depth, file size and date.
void DrawCardInfo(QPainter& painter, const FileRecord& record, const PictureInfo& picture, const QRect& rect);

}  // namespace orvane
