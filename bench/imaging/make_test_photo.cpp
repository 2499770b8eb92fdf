// Writes a camera-like PPM for the JPEG benchmarks: smooth light and
// colour gradients, edges of objects, fine texture and sensor noise, so
// that a quality-90 JPEG of it has the size and entropy of a real photo.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_test_photo WIDTH HEIGHT OUT.ppm\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out || width <= 0 || height <= 0) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 24) % 13) - 6;
  };
  for (int y = 0; y < height; ++y) {
    const double v = static_cast<double>(y) / height;
    for (int x = 0; x < width; ++x) {
      const double u = static_cast<double>(x) / width;
      // Sky above a horizon, a few round objects, foliage-like texture below.
      const bool sky = v < 0.4 + 0.05 * std::sin(u * 9.0);
      const double dx = u - 0.6, dy = v - 0.55;
      const bool object = dx * dx + dy * dy < 0.02 || std::fabs(u - 0.25) < 0.04;
      const double texture = 25.0 * std::sin(x * 0.31 + std::sin(y * 0.17) * 3.0) * std::sin(y * 0.23);
      double r, g, b;
      if (sky) {
        r = 110 + 80 * v;
        g = 150 + 60 * v;
        b = 230 - 30 * u;
      } else if (object) {
        r = 180 + 40 * u;
        g = 70 + 30 * v;
        b = 50 + texture * 0.3;
      } else {
        r = 60 + 50 * u + texture;
        g = 110 + 40 * v + texture;
        b = 40 + texture * 0.5;
      }
      std::uint8_t* p = &row[static_cast<std::size_t>(x) * 3];
      const double channel[3] = {r, g, b};
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<std::uint8_t>(std::fmin(255.0, std::fmax(0.0, channel[c] + noise())));
      }
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
