/*
 * Exercises the picture format registry and the decoding built on it: startup registration,
 * re-linking and removal of extensions, decoder lookup by extension, by stream content or by file,
 * and decoding to a picture or a typed error. Each test builds its own PictureFormat, so
 * registrations never carry over between tests. Small hand-built PSD and GIF byte fixtures feed
 * the content checks, and TempFolder supplies real files for the path-based calls.
 */
#include "imaging/decoders/image_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "imaging/decoders/image_gif.h"
#include "imaging/decoders/image_psd.h"
#include "imaging/decoders/registered_picture.h"
#include "imaging/readers/xar_reader.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// A tiny raw RGB PSD of 2 x 1 pixels: red, then blue.
Bytes RedBluePsd() {
  Bytes f = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 8, 0, 3};
  f.insert(f.end(), 12, 0);  // three empty sections
  f.insert(f.end(), {0, 0});
  f.insert(f.end(), {255, 0, 0, 0, 0, 255});
  return f;
}

// A 1 x 1 GIF whose only pixel is colour 1 (green).
Bytes GreenGif() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0, 255, 0,
          ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0, ';'};
}

// Startup registration is expected in the order psd, pdd, gif. Both PhotoShop extensions link to
// one decoder class, so its use count is 2. Lookup ignores case ("PSD", "Gif"), and an extension
// nobody registered gives nullptr.
TEST(ImageFormat, StartupRegistrations) {
  PictureFormat formats;
  RegisterStartupFormats(formats);
  const auto extensions = formats.Extensions();
  ASSERT_EQ(extensions.size(), 3u);
  EXPECT_EQ(extensions[0].extension, "psd");
  EXPECT_EQ(extensions[0].description, "PhotoShop");
  EXPECT_EQ(extensions[1].extension, "pdd");
  EXPECT_EQ(extensions[1].description, "PhotoShop");
  EXPECT_EQ(extensions[2].extension, "gif");
  EXPECT_EQ(extensions[2].description, "CompuServe images");
  EXPECT_EQ(extensions[2].kindFlags, 13);
  EXPECT_EQ(formats.ClassUseCount(PsdDecoder::Class()), 2);
  EXPECT_EQ(formats.FindByExtension("PSD"), &PsdDecoder::Class());
  EXPECT_EQ(formats.FindByExtension("Gif"), &GifDecoder::Class());
  EXPECT_EQ(formats.FindByExtension("png"), nullptr);
}

TEST(ImageFormat, RegisterReplaceAndUnregister) {
  PictureFormat formats;
  formats.RegisterFormat("psd", "PhotoShop", "", PsdDecoder::Class(), 10, false);
  // A non-empty third argument becomes the description of that extension's own entry, as index 1
  // shows.
  formats.RegisterFormat("pdd", "", "Own words", PsdDecoder::Class(), 10, false);
  EXPECT_EQ(formats.Extensions()[1].description, "Own words");

  // Known extension, replace off: stays with its class.
  formats.RegisterFormat("PDD", "", "", GifDecoder::Class(), 1, false);
  // "PDD" matched the existing "pdd" regardless of case, so with replace off nothing moved and the
  // GIF class gained no use.
  EXPECT_EQ(formats.FindByExtension("pdd"), &PsdDecoder::Class());
  EXPECT_EQ(formats.ClassUseCount(GifDecoder::Class()), 0);

  // Replace on: re-linked, the old class keeps its other extension.
  formats.RegisterFormat("pdd", "Pictures", "", GifDecoder::Class(), 1, true);
  EXPECT_EQ(formats.FindByExtension("pdd"), &GifDecoder::Class());
  EXPECT_EQ(formats.ClassUseCount(PsdDecoder::Class()), 1);
  EXPECT_EQ(formats.ClassUseCount(GifDecoder::Class()), 1);
  // The second argument of the re-linking call becomes the description of the class the extension
  // now links to.
  EXPECT_EQ(formats.ClassDescription(GifDecoder::Class()), "Pictures");

  // Losing its last extension removes the class.
  formats.UnregisterFormat("psd", PsdDecoder::Class());
  // An empty class description is how the test sees that the class has left the registry.
  EXPECT_EQ(formats.ClassDescription(PsdDecoder::Class()), "");
  EXPECT_EQ(formats.FindByExtension("psd"), nullptr);

  formats.RegisterFormat("gif", "", "", GifDecoder::Class(), 13, false);
  // An empty extension drops every extension of the class: both pdd, re-linked earlier, and gif
  // go, leaving the list empty.
  formats.UnregisterFormat("", GifDecoder::Class());
  EXPECT_TRUE(formats.Extensions().empty());
  EXPECT_EQ(formats.ClassUseCount(GifDecoder::Class()), 0);
}

TEST(ImageFormat, FindsTheDecoderByContent) {
  PictureFormat formats;
  RegisterStartupFormats(formats);
  const Bytes psd = RedBluePsd(), gif = GreenGif();
  ByteReader psdStream(psd), gifStream(gif);
  EXPECT_EQ(formats.FindByContent(psdStream), &PsdDecoder::Class());
  EXPECT_EQ(formats.FindByContent(gifStream), &GifDecoder::Class());
  // Identifying by content must leave the stream where it began, so a decoder can then read it
  // from the start.
  EXPECT_EQ(psdStream.position(), 0u);

  // The content decides, whatever the name says.
  const TempFolder folder;
  const std::string named = folder.writeBytes("really-a-gif.psd", gif);
  EXPECT_EQ(formats.FindByFile(named), &GifDecoder::Class());
  EXPECT_TRUE(CanLoadFile(GifDecoder::Class(), named));
  EXPECT_FALSE(CanLoadFile(PsdDecoder::Class(), named));
  // A missing file gives nullptr, the same answer as unrecognised content.
  EXPECT_EQ(formats.FindByFile(named + ".missing"), nullptr);

  const Bytes text(100, 'a');
  ByteReader textStream(text);
  EXPECT_EQ(formats.FindByContent(textStream), nullptr);
}

TEST(RegisteredPicture, LoadsFilesAsBottomUpBgrAndShowsAGifXarPreview) {
  PictureFormat formats;
  RegisterStartupFormats(formats);
  const TempFolder folder;
  auto loaded = LoadRegisteredPicture(folder.writeBytes("picture.psd", RedBluePsd()), formats);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->typeName, "PSD");
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->height, 1);
  EXPECT_EQ(loaded->bits, 24);
  ASSERT_EQ(loaded->dib.bitsPerPixel(), 24);
  const std::uint8_t* row = loaded->dib.row(0);
  // The only row holds B,G,R per pixel: red arrives as 0,0,255 and blue as 255,0,0.
  EXPECT_EQ(Bytes(row, row + 6), (Bytes{0, 0, 255, 255, 0, 0}));

  Bytes xar(65, 'X');
  const Bytes gif = GreenGif();
  xar.insert(xar.end(), gif.begin(), gif.end());
  // The XAR reader hands the block after the header to the registered formats.
  auto preview = ReadXarPreview(folder.writeBytes("drawing.xar", xar), DefaultPictureReaders());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->bits, 8);
  // The preview reports 8 bits, yet its DIB row reads as three-byte pixels, and the first one is
  // green as 0,255,0.
  EXPECT_EQ(Bytes(preview->dib.row(0), preview->dib.row(0) + 3), (Bytes{0, 255, 0}));
}

TEST(RegisteredPicture, GivesNoPictureForWhatItCannotShow) {
  PictureFormat formats;
  RegisterStartupFormats(formats);
  Bytes trailerOnly = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  trailerOnly.insert(trailerOnly.end(), 16, 0);
  trailerOnly.push_back(';');
  const Bytes psd = RedBluePsd();
  const struct {
    const char* name;
    Bytes bytes;
    ImageGraphicError error;
  } cases[] = {
      {"unknown content", Bytes(100, 'a'), ImageGraphicError::kUnrecognised},
      {"a GIF without a picture", trailerOnly, ImageGraphicError::kNoPicture},
      {"a PSD cut in its header", Bytes(psd.begin(), psd.begin() + 30),
       ImageGraphicError::kInvalidFormat},
  };
  // Each case must fail with its own error, so callers can tell unknown content, an empty GIF and
  // a damaged PSD apart.
  for (const auto& c : cases) {
    auto result = DecodeRegisteredPicture(c.bytes, formats);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name;
  }
  // An unreadable path gets kFileUnreadable, distinct from the content errors above, and
  // ReadXarPreview just returns nothing.
  EXPECT_EQ(LoadRegisteredPicture("/nonexistent/picture.gif", formats).error(), ImageGraphicError::kFileUnreadable);
  EXPECT_FALSE(ReadXarPreview("/nonexistent/drawing.xar", DefaultPictureReaders()));
  // The type name follows the extension alone: ".jpeg2000" still reports JPEG, and a path with no
  // extension gives an empty name.
  EXPECT_EQ(PictureTypeName("/a/b.jpeg2000"), "JPEG");
  EXPECT_EQ(PictureTypeName("/a/noextension"), "");
}

}  // namespace
}  // namespace orvane
