/*
 * Tests LoadPictureDib, which picks a reader from the file's extension and falls back to
 * identifying the content. It then records type, name and bits in PictureLoadContext and the info
 * sink, shrinks for thumbnails, applies limits and decides whether a failure is shown. The fixture
 * wires a RecordingInfoSink into its context; cases that must run only built-in decoders use a
 * fresh context with an empty PictureReaders. Stub readers written as lambdas show which path a
 * load took and what it was handed.
 */
#include "imaging/load_picture.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include "imaging/codec/codec_library.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/save_picture.h"
#include "psd_fixture_writer.h"
#include "recording_info_sink.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

// Points the strip of a one-strip little-endian TIFF past the file's end, as
// if the file had been cut short before its strip (the directory survives).
std::vector<std::uint8_t> WithStripPastTheEnd(std::vector<std::uint8_t> tiff) {
  // Reads a little-endian 16-bit value at a byte offset of the file.
  const auto u16 = [&](std::size_t at) { return static_cast<unsigned>(tiff[at] | tiff[at + 1] << 8); };
  // The first directory's offset is the 32-bit little-endian value at byte 4, built from its two
  // halves.
  const std::size_t directory = u16(4) | std::size_t{u16(6)} << 16;
  // Entries follow the directory's 2-byte count, 12 bytes each; the loop stops at that count or at
  // the file's end, whichever comes first.
  for (std::size_t entry = directory + 2; entry + 12 <= tiff.size() && entry < directory + 2 + 12 * u16(directory);
       entry += 12) {
    // The value field fills bytes 8 to 11 of an entry, so byte 10 weighs 65536 and writing 0x10
    // there puts the offset at 1 MiB or more, far past this small file.
    if (u16(entry) == TIFFTAG_STRIPOFFSETS) tiff[entry + 10] = 0x10;  // offset 1 MiB
  }
  return tiff;
}

class LoadPictureDibTest : public ::testing::Test {
 protected:
  // Every load in a test reports to the same sink, so tests read its latest record.
  LoadPictureDibTest() { context.infoSink = &sink; }
  testing::TempFolder folder;
  test::RecordingInfoSink sink;
  PictureLoadContext context;
};

TEST_F(LoadPictureDibTest, PngNamedJpgLoadsThroughTheContentDispatch) {
  const std::string path = folder.writeBytes("photo.jpg", wrpngstreamdib(test::GradientPicture(30, 20), 24).value());
  // The .jpg name sends the file to JPEG first; when that fails, content identification finds the
  // PNG, and both context and sink report PNG with the real width and bits.
  auto dib = LoadPictureDib(path, true, context);
  ASSERT_TRUE(dib.ok());
  EXPECT_EQ(dib->width(), 30);
  EXPECT_EQ(context.LastPictureType, "PNG");
  EXPECT_EQ(context.LastPictureName, path);
  ASSERT_FALSE(sink.records.empty());
  EXPECT_EQ(sink.records.back().type, "PNG");
  EXPECT_EQ(sink.records.back().width, 30);
  EXPECT_EQ(sink.records.back().bits, 24);
}

TEST_F(LoadPictureDibTest, NeitherJpegNorAnythingKnownGivesNoPicture) {
  const std::string text = "this is plain text, long enough to be looked at by the codec library";
  const std::string path = folder.writeBytes("note.jpg", std::vector<std::uint8_t>(text.begin(), text.end()));
  auto dib = LoadPictureDib(path, true, context);
  ASSERT_FALSE(dib.ok());
  EXPECT_EQ(dib.error(), ImagingError::kUnknownFormat);
  // The first, extension-led attempt set the values; the failed identification leaves them alone.
  EXPECT_EQ(context.LastPictureType, "JPG");
  // Nothing was decoded, so no record reached the sink.
  EXPECT_TRUE(sink.records.empty());
}

TEST_F(LoadPictureDibTest, WebPagesAndUnwiredTypesGiveNoPictureButSetTheType) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {{"page.html", "HTM"}, {"page.asp", "HTM"}, {"clip.avi", "MEDIA"}};
  for (const auto& c : cases) {
    const std::string path = folder.writeBytes(c.name, std::vector<std::uint8_t>(100, 'x'));
    // A fresh context per case keeps one case's type from leaking into the next, and the empty
    // readers make these types end in kNoReader; bits still read 24 though no picture was made.
    PictureLoadContext bare;
    const PictureReaders none;
    bare.readers = &none;
    EXPECT_EQ(LoadPictureDib(path, true, bare).error(), ImagingError::kNoReader) << c.name;
    EXPECT_EQ(bare.LastPictureType, c.type);
    EXPECT_EQ(bare.LastPictureBits, 24);
  }
}

TEST_F(LoadPictureDibTest, HandsGifPsdFlashPixAndVideoToTheirReaders) {
  PictureReaders readers;
  std::vector<std::string> calls;
  auto picture = [](std::int32_t w, std::int32_t h, int bits) {
    ReadPicture p;
    p.dib = test::GradientPicture(w, h);
    p.width = w;
    p.height = h;
    p.bits = bits;
    return p;
  };
  // The registry reader receives the whole file, hence "registry 40" for the 40-byte GIF.
  readers.registeredFormat = [&](std::span<const std::uint8_t> bytes) -> ReadResult {
    calls.push_back("registry " + std::to_string(bytes.size()));
    return picture(4, 3, 8);
  };
  // best is false for a plain load and true inside a ScopedThumbTarget, as the calls log shows.
  readers.flashPix = [&](const std::string&, bool best) -> ReadResult {
    calls.push_back(best ? "fpx best" : "fpx small");
    ReadPicture p = picture(8, 6, 32);
    // LastPictureBits takes lastBits, 24, while the sink still gets bits 32.
    p.lastBits = 24;
    return p;
  };
  readers.videoFrame = [&](const std::string&) -> ReadResult { return picture(320, 240, 24); };
  context.readers = &readers;

  ASSERT_TRUE(LoadPictureDib(folder.writeBytes("a.gif", std::vector<std::uint8_t>(40, 1)), false, context).ok());
  EXPECT_EQ(context.LastPictureType, "GIF");
  EXPECT_EQ(context.LastPictureBits, 8);
  ASSERT_TRUE(LoadPictureDib(folder.writeBytes("a.fpx", std::vector<std::uint8_t>(40, 1)), false, context).ok());
  {
    ScopedThumbTarget box(context, {200, 100});
    ASSERT_TRUE(LoadPictureDib(folder.file("a.fpx"), false, context).ok());
  }
  // The scope has ended, and ReducedLoad is expected clear afterwards.
  EXPECT_FALSE(context.ReducedLoad);
  EXPECT_EQ(context.LastPictureBits, 24);
  // The video reader's load sets the context type to MEDIA, while the sink record names the
  // extension's own type, MPEG.
  ASSERT_TRUE(LoadPictureDib(folder.writeBytes("a.mpeg", std::vector<std::uint8_t>(40, 1)), false, context).ok());
  EXPECT_EQ(context.LastPictureType, "MEDIA");
  EXPECT_EQ(calls, (std::vector<std::string>{"registry 40", "fpx small", "fpx best"}));
  // Four records: GIF, the small and best FlashPix loads, then MPEG; the video stub does not write
  // to the calls log.
  ASSERT_EQ(sink.records.size(), 4u);
  EXPECT_EQ(sink.records[0].type, "GIF");
  EXPECT_EQ(sink.records[1].type, "FPX");
  EXPECT_EQ(sink.records[1].bits, 32);
  EXPECT_EQ(sink.records[3].type, "MPEG");
  EXPECT_EQ(sink.records[3].width, 320);
}

TEST_F(LoadPictureDibTest, GifLoadsThroughTheFormatRegistry) {
  // One red pixel: header, screen with a two-colour table, image, LZW clear/0/end.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0,
                                         0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  auto dib = LoadPictureDib(folder.writeBytes("dot.gif", gif), true, context);
  ASSERT_TRUE(dib.ok());
  // The palette's red must arrive as B,G,R 0,0,255 exactly.
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 0, 0), test::Bgr{0, 0, 255}, 0));
  EXPECT_EQ(context.LastPictureType, "GIF");
  ASSERT_FALSE(sink.records.empty());
  EXPECT_EQ(sink.records.back().type, "GIF");
}

TEST_F(LoadPictureDibTest, PsdLoadsThroughTheFormatRegistryUpright) {
  // 3 x 2: red, green, blue over grey, white, black.
  const std::vector<unsigned> r = {255, 0, 0, 128, 255, 0}, g = {0, 255, 0, 128, 255, 0}, b = {0, 0, 255, 128, 255, 0};
  const struct {
    const char* name;
    test::PsdFixture fixture;
    int bits;
  } cases[] = {
      {"rgb.psd", {3, 8, 3, 2, {r, g, b}, {}, true}, 24},
      {"rgba.psd", {3, 8, 3, 2, {r, g, b, {9, 9, 9, 9, 9, 9}}}, 32},
  };
  for (const auto& c : cases) {
    auto dib = LoadPictureDib(folder.writeBytes(c.name, test::WritePsd(c.fixture)), false, context);
    ASSERT_TRUE(dib.ok()) << c.name;
    ASSERT_EQ(dib->width(), 3);
    ASSERT_EQ(dib->height(), 2);
    // Both fixtures yield a 24-bit DIB; the alpha channel shows only in the reported bits, 32 for
    // rgba.
    EXPECT_EQ(dib->bitsPerPixel(), 24);
    // Red at (0, 0), blue at (2, 0) and grey at (0, 1) show the first stored row reads as y = 0,
    // so rows come out upright.
    EXPECT_TRUE(test::Near(test::PixelAt(*dib, 0, 0), test::Bgr{0, 0, 255}, 0)) << c.name;
    EXPECT_TRUE(test::Near(test::PixelAt(*dib, 2, 0), test::Bgr{255, 0, 0}, 0)) << c.name;
    EXPECT_TRUE(test::Near(test::PixelAt(*dib, 0, 1), test::Bgr{128, 128, 128}, 0)) << c.name;
    EXPECT_EQ(context.LastPictureType, "PSD");
    EXPECT_EQ(context.LastPictureBits, c.bits) << c.name;
    ASSERT_FALSE(sink.records.empty());
    EXPECT_EQ(sink.records.back().type, "PSD");
    EXPECT_EQ(sink.records.back().width, 3);
    EXPECT_EQ(sink.records.back().height, 2);
    EXPECT_EQ(sink.records.back().bits, c.bits) << c.name;
  }
}

TEST_F(LoadPictureDibTest, BmpAndTiffShrinkByAtMostFourForThumbnails) {
  const PackedDib big = test::GradientPicture(1000, 800);
  for (const char* name : {"big.bmp", "big.tif"}) {
    ASSERT_TRUE(SavePictureDib(folder.file(name), big, 24, 80).ok());
    // Without full set the 1000 x 800 picture loads as 250 x 200, a quarter each way; the full
    // load keeps 1000.
    auto reduced = LoadPictureDib(folder.file(name), false, context);
    ASSERT_TRUE(reduced.ok()) << name;
    EXPECT_EQ(reduced->width(), 250) << name;
    EXPECT_EQ(reduced->height(), 200) << name;
    auto full = LoadPictureDib(folder.file(name), true, context);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->width(), 1000);
  }
}

TEST_F(LoadPictureDibTest, TiffWithCmykOrJpegCompressionGivesNoPicture) {
  const struct {
    int photometric, samples, compression;
  } cases[] = {{PHOTOMETRIC_SEPARATED, 4, COMPRESSION_NONE}, {PHOTOMETRIC_RGB, 3, COMPRESSION_JPEG},
               {PHOTOMETRIC_RGB, 3, COMPRESSION_ADOBE_DEFLATE}};
  for (const auto& c : cases) {
    const std::string path = folder.file("x.tif");
    // libtiff writes a real file with one 16-row strip; each case overwrites x.tif.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, c.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, c.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, c.compression);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<std::uint8_t> row(16 * static_cast<std::size_t>(c.samples), 90);
    for (std::uint32_t y = 0; y < 16; ++y) TIFFWriteScanline(tiff, row.data(), y, 0);
    TIFFClose(tiff);
    auto dib = LoadPictureDib(path, true, context);
    EXPECT_FALSE(dib.ok()) << c.compression;
    // Even a refused TIFF leaves the type set to TIFF.
    EXPECT_EQ(context.LastPictureType, "TIFF");
  }
}

TEST_F(LoadPictureDibTest, BrokenBmpAndTiffReportTheReadersOwnErrorToBeShown) {
  auto truncatedBmp = wrbmpstreamdib(test::GradientPicture(8, 8), 24).value();
  truncatedBmp.resize(54);  // the headers say what is coming, but the pixels are missing
  const PackedDib black = NewDib({}, 64, 64, 24);  // packs into a file far smaller than its block
  // Designated initializers leave every other limit at its default.
  const ImageLimits narrow{.maxWidth = 32};
  const ImageLimits smallBlocks{.maxAllocation = 4096};
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageLimits limits;
    ImagingError error;
    bool shown;
  } cases[] = {
      {"truncated.bmp", truncatedBmp, {}, ImagingError::kTooShort, true},
      {"wide.bmp", wrbmpstreamdib(black, 24).value(), narrow, ImagingError::kTooLarge, true},
      {"wide.tif", writetiffstreamdib(black, kTiffNone, 24).value(), narrow, ImagingError::kTooLarge, true},
      {"big-block.tif", writetiffstreamdib(black, kTiffPackBits, 24).value(), smallBlocks, ImagingError::kTooLarge, true},
      {"cut-short.tif", WithStripPastTheEnd(writetiffstreamdib(test::GradientPicture(8, 8), COMPRESSION_LZW, 24).value()), {},
       ImagingError::kCorrupt, true},
      // What the loader refuses itself, and other formats, stay quiet.
      {"deflate.tif", writetiffstreamdib(black, COMPRESSION_ADOBE_DEFLATE, 24).value(), {}, ImagingError::kUnsupported,
       false},
      {"big-block.png", wrpngstreamdib(black, 24).value(), smallBlocks, ImagingError::kTooLarge, false},
  };
  // Each case sets its own limits before loading. LastFailureShown is expected true only for
  // errors from the BMP and TIFF readers, not for the deflate TIFF the loader turns down itself
  // nor for the PNG.
  for (const auto& c : cases) {
    context.limits = c.limits;
    auto dib = LoadPictureDib(folder.writeBytes(c.name, c.bytes), true, context);
    ASSERT_FALSE(dib.ok()) << c.name;
    EXPECT_EQ(dib.error(), c.error) << c.name << ": " << ImagingErrorText(dib.error());
    EXPECT_EQ(context.LastFailureShown, c.shown) << c.name;
  }
  context.limits = {};
  // With limits cleared the same big-block.tif loads, and the success clears LastFailureShown.
  ASSERT_TRUE(LoadPictureDib(folder.file("big-block.tif"), true, context).ok());
  EXPECT_FALSE(context.LastFailureShown);
}

TEST_F(LoadPictureDibTest, OnlyTheJpegCodecFailureOfOtherReadersIsShown) {
  for (const ImagingError error : {ImagingError::kCodecFailure, ImagingError::kCorrupt, ImagingError::kTooLarge}) {
    PictureReaders readers;
    // Each pass gets a FlashPix stub failing with one error; only kCodecFailure is expected to be
    // shown.
    readers.flashPix = [error](const std::string&, bool) -> ReadResult { return Fail(error); };
    context.readers = &readers;
    auto dib = LoadPictureDib(folder.writeBytes("a.fpx", std::vector<std::uint8_t>(40, 1)), true, context);
    ASSERT_FALSE(dib.ok());
    EXPECT_EQ(dib.error(), error);
    EXPECT_EQ(context.LastFailureShown, error == ImagingError::kCodecFailure) << ImagingErrorText(error);
  }
}

TEST_F(LoadPictureDibTest, TheExtensionChoosesTheTypeElseTheContentsDo) {
  const PackedDib picture = test::GradientPicture(8, 6);
  const std::vector<std::uint8_t> junk(100, 'x');
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* type;  // empty: not identified, no type set
    bool loads;
  } cases[] = {
      {"a.ico", junk, "ICO", false},
      {"a.cur", junk, "ICO", false},  // cursors are icons
      {"a.jpg", junk, "JPG", false},
      {"a.JPEG", junk, "JPG", false},
      {"a.jfif", junk, "JPG", false},
      {"a.fpx", junk, "FPX", false},
      {"a.psd", junk, "PSD", false},
      {"a.eps", junk, "EPS", false},
      {"a.gif", junk, "GIF", false},
      {"a.xar", junk, "XAR", false},
      {"a.html", junk, "HTM", false},
      {"a.asp", junk, "HTM", false},
      {"a.cfm", junk, "HTM", false},
      {"a.htm", junk, "", false},  // not on the list
      {"a.3gp", junk, "MEDIA", false},
      {"a.vob", junk, "MEDIA", false},
      {"a.mpe", junk, "MEDIA", false},  // media extensions are found anywhere in their list
      {"a.jp", junk, "", false},
      {"a.txt", junk, "", false},
      {"a.bmp", wrbmpstreamdib(picture, 24).value(), "BMP", true},
      {"a.png", wrpngstreamdib(picture, 24).value(), "PNG", true},
      {"noextension", wrpngstreamdib(picture, 24).value(), "PNG", true},
      {"a.tif", writetiffstreamdib(picture, kTiffPackBits, 24).value(), "TIFF", true},
      {"a.pcx", wrpcxstreamdib(picture, 24).value(), "PCX", true},
  };
  // No readers are wired, so only built-in decoders can load; for junk files the extension alone
  // sets the type, "a.htm" stays untyped while "page.html" is HTM, and the unnamed PNG is typed by
  // its content.
  const PictureReaders none;
  for (const auto& c : cases) {
    PictureLoadContext fresh;
    fresh.readers = &none;
    auto dib = LoadPictureDib(folder.writeBytes(c.name, c.bytes), true, fresh);
    EXPECT_EQ(dib.ok(), c.loads) << c.name;
    EXPECT_EQ(fresh.LastPictureType, c.type) << c.name;
  }
}

TEST_F(LoadPictureDibTest, EpsWithoutBinaryHeaderAndShortFilesGiveNoPicture) {
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n";
  // Text EPS lacking the binary header fails, a 4-byte BMP fails as kTooShort and a missing file
  // as kCannotOpen.
  EXPECT_FALSE(LoadPictureDib(folder.writeBytes("a.eps", {eps.begin(), eps.end()}), true, context).ok());
  EXPECT_EQ(LoadPictureDib(folder.writeBytes("tiny.bmp", {'B', 'M', 1, 2}), true, context).error(),
            ImagingError::kTooShort);
  EXPECT_EQ(LoadPictureDib(folder.file("missing.png"), true, context).error(), ImagingError::kCannotOpen);
}

TEST_F(LoadPictureDibTest, EveryTruncationOfEveryFormatGivesAPictureOrAClearNo) {
  const PackedDib picture = test::GradientPicture(40, 30);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"t.jpg", EncodeJpeg(picture, 80).value()}, {"t.bmp", wrbmpstreamdib(picture, 24).value()},
      {"t.png", wrpngstreamdib(picture, 24).value()},  {"t.tif", writetiffstreamdib(picture, kTiffPackBits, 24).value()},
      {"t.pcx", wrpcxstreamdib(picture, 24).value()},
  };
  for (const auto& [name, bytes] : files) {
    // Cuts keep nothing, 10 or 31 bytes, a third, a half, or all but one byte; a load may fail,
    // but any picture it returns must be 40 wide and 24-bit.
    for (std::size_t keep : {std::size_t{0}, std::size_t{10}, std::size_t{31}, bytes.size() / 3, bytes.size() / 2,
                             bytes.size() - 1}) {
      // The same name is rewritten for each cut, so every load sees only the current bytes.
      const std::string path =
          folder.writeBytes(name, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)});
      auto dib = LoadPictureDib(path, true, context);
      if (dib.ok()) {
        EXPECT_EQ(dib->width(), 40) << name << " " << keep;
        EXPECT_EQ(dib->bitsPerPixel(), 24);
      }
    }
  }
}

}  // namespace
}  // namespace orvane
