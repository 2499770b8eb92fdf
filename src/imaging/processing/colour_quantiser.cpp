/*
 * Builds a palette for a 24-bit picture by splitting boxes in a colour cube with 32 levels per
 * channel. CollectHistogram counts each pixel's cell together with its channel sums and squared
 * sums. Accumulate turns the five tables into cumulative moments, so that Volume gives any box's
 * totals from eight lookups. The main loop keeps splitting the box of largest variance at the cut
 * that BestCut finds, and each non-empty box then becomes one palette entry, the rounded mean of
 * its pixels.
 */
#include "imaging/processing/colour_quantiser.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace orvane {
namespace {

// Histogram of 32 levels per channel, with a zero plane in front of each
// axis so that cumulative moments need no special case at 0.
constexpr int kSide = 33;
// Each channel keeps its top 5 bits: 200 falls in level 25 and is stored at index 26, past the
// zero plane.
constexpr int kIndexBits = 5;

// Flat index of a cell with blue varying fastest, for 33 cubed cells.
constexpr std::size_t Cell(int r, int g, int b) { return static_cast<std::size_t>((r * kSide + g) * kSide + b); }

// Pixel count, channel sums and sum of squared channels per cell. These are a histogram at first
// and cumulative sums after Accumulate.
struct Moments {
  std::vector<std::int64_t> weight, red, green, blue;
  std::vector<double> squares;

  Moments()
      : weight(kSide * kSide * kSide),
        red(weight.size()),
        green(weight.size()),
        blue(weight.size()),
        squares(weight.size()) {}
};

struct Box {
  // The box covers levels r0+1 to r1 on each axis, so the full cube is 0 to 32 and volume counts
  // cells.
  int r0 = 0, r1 = 0, g0 = 0, g1 = 0, b0 = 0, b1 = 0;  // lower bounds exclusive, upper inclusive
  int volume() const { return (r1 - r0) * (g1 - g0) * (b1 - b0); }
};

enum class Axis { kRed, kGreen, kBlue };

// Inclusion and exclusion over the box's eight corners turn cumulative moments into the box's own
// total.
template <typename T>
T Volume(const Box& c, const std::vector<T>& m) {
  return m[Cell(c.r1, c.g1, c.b1)] - m[Cell(c.r1, c.g1, c.b0)] - m[Cell(c.r1, c.g0, c.b1)] + m[Cell(c.r1, c.g0, c.b0)] -
         m[Cell(c.r0, c.g1, c.b1)] + m[Cell(c.r0, c.g1, c.b0)] + m[Cell(c.r0, c.g0, c.b1)] - m[Cell(c.r0, c.g0, c.b0)];
}

// The part of a sub-box's moment that does not depend on where it is cut.
std::int64_t Bottom(const Box& c, Axis axis, const std::vector<std::int64_t>& m) {
  switch (axis) {
    case Axis::kRed:
      return -m[Cell(c.r0, c.g1, c.b1)] + m[Cell(c.r0, c.g1, c.b0)] + m[Cell(c.r0, c.g0, c.b1)] -
             m[Cell(c.r0, c.g0, c.b0)];
    case Axis::kGreen:
      return -m[Cell(c.r1, c.g0, c.b1)] + m[Cell(c.r1, c.g0, c.b0)] + m[Cell(c.r0, c.g0, c.b1)] -
             m[Cell(c.r0, c.g0, c.b0)];
    case Axis::kBlue:
      return -m[Cell(c.r1, c.g1, c.b0)] + m[Cell(c.r1, c.g0, c.b0)] + m[Cell(c.r0, c.g1, c.b0)] -
             m[Cell(c.r0, c.g0, c.b0)];
  }
  return 0;
}

// Together with Bottom, this gives the moment of the part of the box from its lower bound up to
// plane `at`.
std::int64_t Top(const Box& c, Axis axis, int at, const std::vector<std::int64_t>& m) {
  switch (axis) {
    case Axis::kRed:
      return m[Cell(at, c.g1, c.b1)] - m[Cell(at, c.g1, c.b0)] - m[Cell(at, c.g0, c.b1)] + m[Cell(at, c.g0, c.b0)];
    case Axis::kGreen:
      return m[Cell(c.r1, at, c.b1)] - m[Cell(c.r1, at, c.b0)] - m[Cell(c.r0, at, c.b1)] + m[Cell(c.r0, at, c.b0)];
    case Axis::kBlue:
      return m[Cell(c.r1, c.g1, at)] - m[Cell(c.r1, c.g0, at)] - m[Cell(c.r0, c.g1, at)] + m[Cell(c.r0, c.g0, at)];
  }
  return 0;
}

// Sum of squares minus squared sum over count is the total squared distance of the box's pixels
// from their mean; an empty box gives 0.
double Variance(const Box& c, const Moments& m) {
  const double r = static_cast<double>(Volume(c, m.red));
  const double g = static_cast<double>(Volume(c, m.green));
  const double b = static_cast<double>(Volume(c, m.blue));
  const double w = static_cast<double>(Volume(c, m.weight));
  return w > 0 ? Volume(c, m.squares) - (r * r + g * g + b * b) / w : 0;
}

// `at` stays -1 when no cut leaves pixels on both sides.
struct Cut {
  double gain = 0;
  int at = -1;
};

Cut BestCut(const Box& c, Axis axis, int first, int last, const Moments& m) {
  const std::int64_t baseR = Bottom(c, axis, m.red), baseG = Bottom(c, axis, m.green), baseB = Bottom(c, axis, m.blue),
                     baseW = Bottom(c, axis, m.weight);
  const std::int64_t wholeR = Volume(c, m.red), wholeG = Volume(c, m.green), wholeB = Volume(c, m.blue),
                     wholeW = Volume(c, m.weight);
  Cut best;
  // Cuts run from first to last-1, so each half keeps at least one level.
  for (int i = first; i < last; ++i) {
    const auto r = static_cast<double>(baseR + Top(c, axis, i, m.red));
    const auto g = static_cast<double>(baseG + Top(c, axis, i, m.green));
    const auto b = static_cast<double>(baseB + Top(c, axis, i, m.blue));
    const std::int64_t w = baseW + Top(c, axis, i, m.weight);
    // A cut that leaves one half empty removes no variance and is skipped.
    if (w == 0 || w == wholeW) continue;
    // The box's sum of squares is fixed, so the largest sum of squared half-sums over half-counts
    // leaves the least squared error.
    const double gain = (r * r + g * g + b * b) / static_cast<double>(w) +
                        ((wholeR - r) * (wholeR - r) + (wholeG - g) * (wholeG - g) + (wholeB - b) * (wholeB - b)) /
                            static_cast<double>(wholeW - w);
    // Strict comparison keeps the lowest of equal cuts and needs a positive gain.
    if (gain > best.gain) best = {gain, i};
  }
  return best;
}

// Splits `box` in two along the axis that gains most; false when it cannot be split.
bool Split(Box& box, Box& other, const Moments& m) {
  const Cut red = BestCut(box, Axis::kRed, box.r0 + 1, box.r1, m);
  const Cut green = BestCut(box, Axis::kGreen, box.g0 + 1, box.g1, m);
  const Cut blue = BestCut(box, Axis::kBlue, box.b0 + 1, box.b1, m);
  other = box;
  // Ties go to red, then green. If red's gain is largest and red has no cut, every gain is 0; a
  // green or blue win means a positive gain, so its `at` was set.
  if (red.gain >= green.gain && red.gain >= blue.gain) {
    if (red.at < 0) return false;
    box.r1 = other.r0 = red.at;
  } else if (green.gain >= blue.gain) {
    box.g1 = other.g0 = green.at;
  } else {
    box.b1 = other.b0 = blue.at;
  }
  return true;
}

// Reads three bytes per pixel, so the picture must be 24-bit.
void CollectHistogram(const PackedDib& picture, Moments& m) {
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    const std::uint8_t* p = picture.row(y);
    for (std::int32_t x = 0; x < picture.width(); ++x, p += 3) {
      const int b = p[0], g = p[1], r = p[2];
      const std::size_t cell =
          Cell((r >> (8 - kIndexBits)) + 1, (g >> (8 - kIndexBits)) + 1, (b >> (8 - kIndexBits)) + 1);
      ++m.weight[cell];
      m.red[cell] += r;
      m.green[cell] += g;
      m.blue[cell] += b;
      m.squares[cell] += r * r + g * g + b * b;
    }
  }
}

// Turns the histogram into cumulative moments, M[r][g][b] = sum over all
// cells at or below (r, g, b).
template <typename T>
void Accumulate(std::vector<T>& m) {
  // Starting at 1 leaves the zero planes at 0. `line` sums along blue and `area` sums those lines
  // over green, so each cell adds the plane below to its running area.
  for (int r = 1; r < kSide; ++r) {
    std::array<T, kSide> area{};
    for (int g = 1; g < kSide; ++g) {
      T line{};
      for (int b = 1; b < kSide; ++b) {
        line += m[Cell(r, g, b)];
        area[static_cast<std::size_t>(b)] += line;
        m[Cell(r, g, b)] = m[Cell(r - 1, g, b)] + area[static_cast<std::size_t>(b)];
      }
    }
  }
}

}  // namespace

std::vector<RgbQuad> QuantisePalette(const PackedDib& picture24, std::size_t maxColours) {
  // An empty picture or a request for no colours gives an empty palette.
  if (picture24.empty() || maxColours == 0) return {};
  Moments m;
  CollectHistogram(picture24, m);
  Accumulate(m.weight);
  Accumulate(m.red);
  Accumulate(m.green);
  Accumulate(m.blue);
  Accumulate(m.squares);

  std::vector<Box> boxes(1);
  // Lower bounds of 0 are exclusive, so the first box holds every level.
  boxes[0].r1 = boxes[0].g1 = boxes[0].b1 = kSide - 1;
  std::vector<double> variance(1, 0.0);
  variance[0] = Variance(boxes[0], m);
  while (boxes.size() < maxColours) {
    std::size_t next = 0;
    for (std::size_t k = 1; k < boxes.size(); ++k)
      if (variance[k] > variance[next]) next = k;
    // Stops once no box has variance left; a picture of one colour gives a single entry.
    if (variance[next] <= 0) break;
    Box other;
    if (!Split(boxes[next], other, m)) {
      // A box that cannot be cut is set to 0 so it is not picked again, and the loop ends once
      // every box is 0.
      variance[next] = 0;
      continue;
    }
    boxes.push_back(other);
    // A single-cell box cannot be cut further, so its variance is set to 0.
    variance[next] = boxes[next].volume() > 1 ? Variance(boxes[next], m) : 0;
    variance.push_back(other.volume() > 1 ? Variance(other, m) : 0);
  }

  std::vector<RgbQuad> palette;
  palette.reserve(boxes.size());
  for (const Box& box : boxes) {
    const std::int64_t w = Volume(box, m.weight);
    // Empty boxes are skipped, so the palette may have fewer entries than boxes.
    if (w == 0) continue;
    // Rounded mean: sums of 509 over 2 pixels give (509 + 1) / 2 = 255.
    const auto mean = [w](std::int64_t sum) { return static_cast<std::uint8_t>((sum + w / 2) / w); };
    // RgbQuad's field order is blue, green, red, reserved.
    palette.push_back(RgbQuad{mean(Volume(box, m.blue)), mean(Volume(box, m.green)), mean(Volume(box, m.red)), 0});
  }
  return palette;
}

}  // namespace orvane
