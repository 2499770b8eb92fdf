#include "shell/window/colour_setting.h"

#include <array>
#include <utility>

namespace orvane {
namespace {

// System colour indexes and the palette roles that play their part here.
constexpr std::array<std::pair<int, QPalette::ColorRole>, 25> kSystemColours{{
    {0, QPalette::Button},            // scroll bar
    {1, QPalette::Dark},              // desktop
    {2, QPalette::Highlight},         // active caption
    {3, QPalette::Mid},               // inactive caption
    {4, QPalette::Button},            // menu
    {5, QPalette::Base},              // window
    {6, QPalette::Shadow},            // window frame
    {7, QPalette::WindowText},        // menu text
    {8, QPalette::Text},              // window text
    {9, QPalette::HighlightedText},   // caption text
    {10, QPalette::Button},           // active border
    {11, QPalette::Button},           // inactive border
    {12, QPalette::Mid},              // application workspace
    {13, QPalette::Highlight},        // highlight
    {14, QPalette::HighlightedText},  // highlight text
    {15, QPalette::Button},           // button face
    {16, QPalette::Dark},             // button shadow
    {17, QPalette::PlaceholderText},  // grey text
    {18, QPalette::ButtonText},       // button text
    {19, QPalette::PlaceholderText},  // inactive caption text
    {20, QPalette::Light},            // button highlight
    {21, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Midlight},         // 3-D light
    {23, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::ToolTipBase},      // tooltip background
}};

}  // namespace

QColor ColourFromSetting(std::int32_t value, const QPalette& palette) {
  const auto bits = static_cast<std::uint32_t>(value);
  if ((bits >> 24) == 0xFF) {
    const int index = static_cast<int>(bits & 0xFF);
    for (const auto& [systemIndex, role] : kSystemColours) {
      if (systemIndex == index) return palette.color(QPalette::Active, role);
    }
    return palette.color(QPalette::Active, QPalette::Button);
  }
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

}  // namespace orvane
