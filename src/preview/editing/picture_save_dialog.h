#pragma once

#include <QString>

class QWidget;

namespace orvane {

// The save dialog of "&Save": title "Save current image as", the five
// formats with JPEG chosen, `proposedName` without its extension as the
// file name, asking before it replaces a file. The chosen path, or empty.
QString AskSavePicturePath(QWidget* parent, const QString& proposedName, const QString& folder);

}  // namespace orvane
