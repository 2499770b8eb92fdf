/*
 * Builds FlashPix compound files for the reader tests. Each requested resolution is cut into 64 x
 * 64 tiles of FixtureColour, coded raw or by TileCoder, and written under its own resolution
 * storage as a header stream with a per-tile table plus a data stream. Shared JPEG tables collect
 * in the picture object's "Image Contents" stream, which is written last. Any storage failure
 * aborts the run.
 */
#include "imaging/flashpix/flashpix_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace orvane::test {
namespace {

using storage::Storage;

// Appends value as four bytes, least significant first.
void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); }

// One tile's pixels, edges repeated past the picture, as `channels` bytes each.
std::vector<std::uint8_t> TileSamples(const FixtureResolution& r, std::int32_t x0, std::int32_t y0, bool ycbcra) {
  std::vector<std::uint8_t> out;
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      // Coordinates past the right or bottom edge repeat the last column or row, so the clipped
      // tiles of a 100 x 70 picture are still filled.
      const auto c = FixtureColour(std::min(x0 + x, r.width - 1), std::min(y0 + y, r.height - 1), r.width, r.height);
      if (!ycbcra) {
        out.insert(out.end(), c.begin(), c.end());
        continue;
      }
      // YCbCr tiles get the full-range conversion from red, green and blue, plus a fully opaque
      // fourth byte.
      const double red = c[0], green = c[1], blue = c[2];
      out.push_back(Clamp(0.299 * red + 0.587 * green + 0.114 * blue));
      out.push_back(Clamp(128 - 0.168736 * red - 0.331264 * green + 0.5 * blue));
      out.push_back(Clamp(128 + 0.5 * red - 0.418688 * green - 0.081312 * blue));
      out.push_back(255);
    }
  }
  return out;
}

// A JPEG coder for one picture: shared tables once, then tiles.
class TileCoder {
 public:
  explicit TileCoder(TileCoding coding) : coding_(coding) {
    cinfo_.err = jpeg_std_error(&err_);
    jpeg_create_compress(&cinfo_);
    cinfo_.image_width = cinfo_.image_height = 64;
    // Four-channel samples are declared as CMYK input so that libjpeg takes four bytes per pixel.
    const bool four = coding == TileCoding::kJpegYCbCrA;
    cinfo_.input_components = four ? 4 : 3;
    cinfo_.in_color_space = four ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo_);
    jpeg_set_quality(&cinfo_, 95, TRUE);
    // For three channels libjpeg's defaults convert RGB to YCbCr; kJpegRgb overrides that, so its
    // tiles hold red, green and blue as given.
    if (coding == TileCoding::kJpegRgb) jpeg_set_colorspace(&cinfo_, JCS_RGB);
    if (four) jpeg_set_colorspace(&cinfo_, JCS_CMYK);  // stored as given: Y, Cb, Cr, opacity
  }
  ~TileCoder() { jpeg_destroy_compress(&cinfo_); }

  std::vector<std::uint8_t> Tables() {
    // Writes a tables-only stream; libjpeg then marks the tables as sent, which lets a later Tile
    // called with FALSE leave them out.
    return Into([this] { jpeg_write_tables(&cinfo_); });
  }

  std::vector<std::uint8_t> Tile(std::vector<std::uint8_t>& samples) {
    return Into([&] {
      // Shared coding omits the tables from each tile and relies on those from Tables; the other
      // codings repeat them in every tile.
      jpeg_start_compress(&cinfo_, coding_ == TileCoding::kJpegShared ? FALSE : TRUE);
      // Each row is the sample count over 64 rows: 192 bytes for three channels, 256 for four.
      const std::size_t stride = samples.size() / 64;
      for (int y = 0; y < 64; ++y) {
        JSAMPROW row = samples.data() + y * stride;
        jpeg_write_scanlines(&cinfo_, &row, 1);
      }
      jpeg_finish_compress(&cinfo_);
    });
  }

 private:
  template <typename Write>
  std::vector<std::uint8_t> Into(Write write) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo_, &buffer, &size);
    write();
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
  }

  TileCoding coding_;
  jpeg_compress_struct cinfo_{};
  jpeg_error_mgr err_{};
};

void WriteStream(Storage& storage, const char* name, const std::vector<std::uint8_t>& bytes) {
  auto stream = storage.CreateStream(name);
  if (!stream || !stream->Write(bytes)) std::abort();
}

}  // namespace

std::array<std::uint8_t, 3> FixtureColour(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // Each channel scales with position over the size, so the same relative point has the same
  // colour at every resolution: (50, 35) of a 100 x 70 picture gives 130, 130, 150.
  return {static_cast<std::uint8_t>(40 + 180 * x / width), static_cast<std::uint8_t>(30 + 200 * y / height),
          static_cast<std::uint8_t>(200 - 100 * (x + y) / (width + height))};
}

void WriteFlashPixInto(Storage root, const std::vector<FixtureResolution>& resolutions) {
  auto object = root.CreateStorage("Data Object Store 000001");
  if (!object) std::abort();
  std::vector<std::uint8_t> contents(48, 0x11);  // stands for the property set around the tables
  for (std::size_t number = 0; number < resolutions.size(); ++number) {
    const FixtureResolution& r = resolutions[number];
    const bool four = r.coding == TileCoding::kJpegYCbCrA;
    const std::uint32_t channels = four ? 4 : 3;
    TileCoder coder(r.coding == TileCoding::kRaw ? TileCoding::kJpegOwn : r.coding);
    if (r.coding == TileCoding::kJpegShared) {
      const auto tables = coder.Tables();
      contents.insert(contents.end(), tables.begin(), tables.end());
    }
    // Tile counts round up: 100 x 70 needs 2 across and 2 down, so 4 tiles.
    const std::int32_t across = (r.width + 63) / 64;
    const std::int32_t down = (r.height + 63) / 64;
    std::vector<std::uint8_t> header(28, 0);
    // The header is 28 zero bytes, then nine little-endian words including width, height, tile
    // count and channels, then four words for each tile, appended in the loop below.
    for (std::uint32_t v : {36u, static_cast<std::uint32_t>(r.width), static_cast<std::uint32_t>(r.height),
                            static_cast<std::uint32_t>(across * down), 64u, 64u, channels, 64u, 16u}) {
      Put32(header, v);
    }
    std::vector<std::uint8_t> data(28, 0);
    for (std::int32_t ty = 0; ty < down; ++ty) {
      for (std::int32_t tx = 0; tx < across; ++tx) {
        auto samples = TileSamples(r, tx * 64, ty * 64, four);
        const bool jpeg = r.coding != TileCoding::kRaw;
        const std::vector<std::uint8_t> tile = jpeg ? coder.Tile(samples) : samples;
        std::uint32_t subtype = 0;
        if (r.coding == TileCoding::kJpegShared) subtype |= 1u << 24;
        if (r.coding == TileCoding::kJpegShared || r.coding == TileCoding::kJpegOwn || four) subtype |= 1u << 16;
        // Each tile entry records its offset counted from just after the 28 zero bytes that open
        // the data stream, its length, 2 for JPEG or 0 for raw, and the subtype bits set above.
        Put32(header, static_cast<std::uint32_t>(data.size() - 28));
        Put32(header, static_cast<std::uint32_t>(tile.size()));
        Put32(header, jpeg ? 2u : 0u);
        Put32(header, subtype);
        data.insert(data.end(), tile.begin(), tile.end());
      }
    }
    char name[32];
    std::snprintf(name, sizeof name, "Resolution %04zu", number);
    auto resolution = object->CreateStorage(name);
    if (!resolution) std::abort();
    WriteStream(*resolution, "Subimage 0000 Header", header);
    WriteStream(*resolution, "Subimage 0000 Data", data);
  }
  contents.resize(contents.size() + 20, 0x22);
  auto stream = object->CreateStream(u"\u0005Image Contents");
  if (!stream || !stream->Write(contents)) std::abort();
}

void WriteFlashPix(const std::filesystem::path& path, const std::vector<FixtureResolution>& resolutions) {
  auto file = storage::CompoundFile::Create(path);
  if (!file) std::abort();
  WriteFlashPixInto(file->Root(), resolutions);
  if (!file->Close()) std::abort();
}

}  // namespace orvane::test
