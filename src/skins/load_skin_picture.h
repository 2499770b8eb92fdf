#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"
#include "skins/skin_resources.h"
#include "skins/skin_stored_form.h"

class QPainter;

namespace orvane {

// The picture file (JPEG or BMP bytes) of skin picture `id`.
Result<std::vector<std::uint8_t>, SkinError> ReadSkinPictureFile(int id);

// Unpacks a skin picture in its stored form and draws it unscaled with its
// top-left corner at (x, y); on failure nothing is drawn.
Status<SkinError> DrawStoredSkinPicture(std::span<const std::uint8_t> stored, QPainter& canvas, int x = 0, int y = 0);

// Reads skin picture `id` from the program's resources, inflates it and draws
// it unscaled with its top-left corner at (x, y); on failure nothing is drawn.
Status<SkinError> LoadSkinPicture(int id, QPainter& canvas, int x = 0, int y = 0);

// A bitmap of `size` filled with `blank` and skin picture `id` drawn on it;
// a picture that cannot be read leaves it blank.
QImage MakeSkinBitmap(int id, QSize size, QColor blank);

}  // namespace orvane
