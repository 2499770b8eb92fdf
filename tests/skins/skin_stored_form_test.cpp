/*
 * Tests the stored skin-picture form by building it by hand. To build it, the picture's bytes are
 * reversed and deflated with zlib, a four-byte little-endian length is put in front, and the whole
 * result is reversed. Round trips check that UnpackSkinPicture recovers both a BMP and a JPEG, and
 * that PackSkinPicture writes the same layout. A table of damaged forms checks each SkinError
 * reason, and a last test checks that the caller's size limit is applied.
 */
#include "skins/skin_stored_form.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes its argument by value, so the caller's vector is left alone and the reversed copy is
// returned.
Bytes Reversed(Bytes bytes) {
  std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

Bytes Deflate(const Bytes& bytes) {
  // compressBound gives the most space compress can need for this input; compress then lowers size
  // to the real stream length, which the resize keeps.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  EXPECT_EQ(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
  out.resize(size);
  return out;
}

// The stored form written out by hand: read backwards, a little-endian
// length and a zlib stream of the picture's bytes, themselves backwards.
Bytes StoredForm(std::uint32_t length, const Bytes& stream) {
  // Low byte first: a length of 21 gives forward bytes 21, 0, 0, 0, and after the reversal these
  // become the last four bytes of the stored form.
  Bytes forward = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                   static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  forward.insert(forward.end(), stream.begin(), stream.end());
  return Reversed(forward);
}

Bytes StoredForm(const Bytes& picture) {
  // The packing done by hand: picture reversed, deflated, then framed with its true length, so
  // this form must unpack to the picture.
  return StoredForm(static_cast<std::uint32_t>(picture.size()), Deflate(Reversed(picture)));
}

// A picture file's bytes: only the first byte matters to the unpacking.
const Bytes kBmp = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 'e', 'n', 'd'};
// Starts and ends with the JPEG start and end markers.
const Bytes kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0xFF, 0xD9};

TEST(SkinStoredForm, UnpacksAHandWrittenBmpAndJpeg) {
  for (const Bytes& picture : {kBmp, kJpeg}) {
    auto unpacked = UnpackSkinPicture(StoredForm(picture));
    ASSERT_TRUE(unpacked) << SkinErrorText(unpacked.error());
    EXPECT_EQ(*unpacked, picture);
  }
}

TEST(SkinStoredForm, PackingWritesTheSameForm) {
  const Bytes packed = PackSkinPicture(kBmp);
  const Bytes forward = Reversed(packed);
  ASSERT_GE(forward.size(), 4u);
  // The first four forward bytes, read little-endian, must give the picture's 21 bytes.
  EXPECT_EQ(forward[0] | forward[1] << 8 | forward[2] << 16 | forward[3] << 24, static_cast<int>(kBmp.size()));
  // The output buffer is exactly the declared length, so uncompress reports an error if the stream
  // inflates to more.
  uLongf size = kBmp.size();
  Bytes inflated(size);
  ASSERT_EQ(uncompress(inflated.data(), &size, forward.data() + 4, static_cast<uLong>(forward.size() - 4)), Z_OK);
  EXPECT_EQ(Reversed(inflated), kBmp);
  EXPECT_EQ(*UnpackSkinPicture(packed), kBmp);
}

TEST(SkinStoredForm, DamagedFormsFailWithTheirReason) {
  const Bytes stream = Deflate(Reversed(kBmp));
  const auto size = static_cast<std::uint32_t>(kBmp.size());
  Bytes flipped = stream;
  // Two bytes in the middle are flipped, so the deflate data or its checksum no longer matches.
  flipped[flipped.size() / 2] ^= 0x55;
  flipped[flipped.size() / 2 + 1] ^= 0xAA;
  const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  Bytes trailing = stream;
  trailing.push_back(0);
  Bytes notPicture = kBmp;
  notPicture[0] = 'X';

  const struct {
    const char* name;
    Bytes stored;
    SkinError error;
  } cases[] = {
      {"empty", {}, SkinError::kTooShort},
      {"length only", {0, 0, 0, 21}, SkinError::kTooShort},
      {"length zero", StoredForm(0, stream), SkinError::kBadLength},
      {"length beyond the limit", StoredForm(0xFFFFFFFFu, stream), SkinError::kBadLength},
      {"length one too large", StoredForm(size + 1, stream), SkinError::kLengthMismatch},
      {"length one too small", StoredForm(size - 1, stream), SkinError::kLengthMismatch},
      {"damaged stream", StoredForm(size, flipped), SkinError::kBadStream},
      {"truncated stream", StoredForm(size, cut), SkinError::kBadStream},
      {"bytes after the stream", StoredForm(size, trailing), SkinError::kBadStream},
      {"not a stream", StoredForm(size, Bytes(40, 0x11)), SkinError::kBadStream},
      {"no picture inside", StoredForm(notPicture), SkinError::kNotAPicture},
  };
  // Every case must fail; ASSERT_FALSE stops at the first form that unpacks and names it.
  for (const auto& c : cases) {
    auto unpacked = UnpackSkinPicture(c.stored);
    ASSERT_FALSE(unpacked) << c.name;
    EXPECT_EQ(unpacked.error(), c.error) << c.name << ": " << SkinErrorText(unpacked.error());
  }
}

TEST(SkinStoredForm, TheLimitIsTheCallers) {
  // The second argument bounds the picture size: 20 rejects the 21-byte picture, 21 accepts it.
  EXPECT_FALSE(UnpackSkinPicture(StoredForm(kBmp), kBmp.size() - 1));
  EXPECT_TRUE(UnpackSkinPicture(StoredForm(kBmp), kBmp.size()));
}

}  // namespace
}  // namespace orvane
