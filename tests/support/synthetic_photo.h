/*
 * Produces a deterministic test photo. Each pixel starts as sky above a wavy horizon or as noisy
 * ground below it. A brick house front and a shaded ball then overwrite the pixels they cover, and
 * a little grain is added before the pixel is stored as blue, green, red. The noise is an integer
 * hash of the coordinates and a salt, so one size always gives the same bytes.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imaging/packed_dib.h"

namespace orvane::testing {

// A deterministic 24-bit picture with what photos have: smooth gradients
// (sky), textured areas with noise (ground), hard edges and fine 1-pixel
// lines (a house front), soft shading (a ball) and a little sensor noise.
inline PackedDib MakeSyntheticPhoto(std::int32_t width, std::int32_t height) {
  PackedDib dib = NewDib({}, width, height, 24);
  // An empty dib is returned as is, before any row is touched.
  if (dib.empty()) return dib;
  const auto noise = [](std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    // Unsigned arithmetic wraps modulo 2^32, so the hash is the same everywhere; the salt keeps
    // the three noise layers apart.
    std::uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the value spans 0 to 1 inclusive.
    return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;  // 0..1
  };
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* p = dib.row(y);
    for (std::int32_t x = 0; x < width; ++x, p += 3) {
      // u and v are pixel centres in 0..1; x = 0 in a width of 100 gives u = 0.005.
      const double u = (x + 0.5) / width, v = (y + 0.5) / height;
      double r, g, b;
      // The horizon waves between 0.39 and 0.51 of the height.
      const double horizon = 0.45 + 0.06 * std::sin(6.0 * u);
      if (v < horizon) {
        const double t = v / horizon;
        r = 70 + 120 * t;
        g = 120 + 90 * t;
        b = 200 + 45 * t;
        // Scaling the vertical offset by height / width measures distance in width units, so the
        // glow, and the ball below, stay round on pictures that are not square.
        const double sun = std::hypot(u - 0.78, (v - 0.18) * height / width);
        const double glow = std::exp(-sun * sun / 0.004);
        r += (255 - r) * glow;
        g += (250 - g) * glow;
        b += (220 - b) * glow;
      } else {
        // Coarse noise is constant over 6 x 6 blocks, giving patches; fine noise changes per
        // pixel.
        const double coarse = noise(static_cast<std::uint32_t>(x / 6), static_cast<std::uint32_t>(y / 6), 1);
        const double fine = noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 2);
        const double shade = 0.65 + 0.25 * coarse + 0.15 * fine - 0.3 * (v - horizon);
        r = 95 * shade;
        g = 130 * shade;
        b = 55 * shade;
      }
      if (u > 0.12 && u < 0.38 && v > 0.38 && v < 0.82) {  // house front with a fine grid of bricks
        // Mortar lies on every fourth row and every eighth column, shifted four columns on
        // alternate courses, giving staggered bricks with one-pixel joints.
        const bool mortar = (y % 4 == 0) || ((x + (y / 4 % 2) * 4) % 8 == 0);
        r = mortar ? 200 : 160;
        g = mortar ? 195 : 60;
        b = mortar ? 185 : 45;
        if (u > 0.2 && u < 0.3 && v > 0.5 && v < 0.65) r = g = b = 25;  // window
      }
      const double ball = std::hypot(u - 0.62, (v - 0.68) * height / width);
      if (ball < 0.11) {
        const double light =
            0.45 + 0.55 * std::clamp(1.0 - std::hypot(u - 0.59, (v - 0.64) * height / width) / 0.13, 0.0, 1.0);
        r = 235 * light;
        g = 180 * light;
        b = 150 * light;
      }
      // Grain lies in -3..3.
      const double grain = (noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3) - 0.5) * 6;
      // The clamp keeps each channel in 0..255 before narrowing to a byte.
      p[0] = static_cast<std::uint8_t>(std::clamp(b + grain, 0.0, 255.0));
      p[1] = static_cast<std::uint8_t>(std::clamp(g + grain, 0.0, 255.0));
      p[2] = static_cast<std::uint8_t>(std::clamp(r + grain, 0.0, 255.0));
    }
  }
  return dib;
}

}  // namespace orvane::testing
