#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace orvane {

// A stored colour: red in the lowest byte, then green, then blue; a value
// whose top byte is 0xFF names a system colour by the index in its lowest
// byte (15, the button face, is the thumbnail panes' default), taken from
// the palette.
QColor ColourFromSetting(std::int32_t value, const QPalette& palette);

}  // namespace orvane
