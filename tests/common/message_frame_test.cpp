/*
 * Checks that frames from EncodeMessageFrame come back intact through MessageFrameReader however
 * the bytes are split. append buffers the bytes and next yields each complete message in order. A
 * declared length above the reader's limit fails the reader for good, and a frame missing bytes
 * waits for more.
 */
#include "common/message_frame.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(MessageFrame, MessagesSurviveAnySplitOfTheStream) {
  // The empty message in the middle must still come out as its own message.
  const std::string stream = EncodeMessageFrame("/home/u/a b.jpg") + EncodeMessageFrame("") + EncodeMessageFrame("x");
  // Every chunk size from 1 byte to the whole stream, so every frame boundary and length field is
  // split at every point.
  for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    // A fresh reader for each chunk size, so no leftover bytes carry over between rounds.
    MessageFrameReader reader(1024);
    std::vector<std::string> messages;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      reader.append(std::string_view(stream).substr(at, chunk));
      while (auto message = reader.next()) messages.push_back(*message);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"/home/u/a b.jpg", "", "x"})) << "chunk " << chunk;
    // Every byte was consumed, and nothing is left buffered.
    EXPECT_EQ(reader.pending(), 0u);
  }
}

TEST(MessageFrame, ALengthAboveTheLimitFailsTheReaderForGood) {
  // With a limit of 8, the 9-byte message's length is over it.
  MessageFrameReader reader(8);
  reader.append(EncodeMessageFrame("123456789"));
  EXPECT_FALSE(reader.next());
  EXPECT_TRUE(reader.failed());
  // A valid frame appended after the failure is still not yielded.
  reader.append(EncodeMessageFrame("ok"));
  EXPECT_FALSE(reader.next());
}

TEST(MessageFrame, AnUnfinishedMessageIsNotYielded) {
  MessageFrameReader reader(1024);
  const std::string frame = EncodeMessageFrame("abcdef");
  // Everything but the last byte: next yields nothing yet, and the reader has not failed.
  reader.append(std::string_view(frame).substr(0, frame.size() - 1));
  EXPECT_FALSE(reader.next());
  EXPECT_FALSE(reader.failed());
}

}  // namespace
}  // namespace orvane
