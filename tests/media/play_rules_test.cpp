#include "media/play_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::play_rules {
namespace {

// A folder as the grid lists it: pictures, a sound file that only the name
// test takes, and media files of the index test.
const std::vector<std::string> kFolder = {"a.jpg", "b.avi", "c.wma", "d.jpg", "e.mp3", "f.ogg", "g.png"};

TEST(PlayRules, PlaylistTakesTheNextIndexTestItemAndNeverWraps) {
  const struct {
    int current;
    std::optional<int> next;
  } cases[] = {
      {0, 1},             // the first video after a picture
      {1, 4},             // ".wma" is skipped
      {2, 4},             // a ".wma" playing goes on to the next media file
      {4, std::nullopt},  // ".ogg" is skipped, nothing after: no wrap to "b.avi"
      {6, std::nullopt},  // the last item
      {-1, std::nullopt},
      {7, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NextPlaylistItem(kFolder, c.current), c.next) << c.current;
}

TEST(PlayRules, WheelStepsOverTheIndexTestItemsAndStopsWhenNoneLiesThatWay) {
  using Kind = WheelStep::Kind;
  const struct {
    int current;
    bool towardsUser;
    Kind kind;
    int index;
  } cases[] = {
      {1, true, Kind::kPlay, 4},    // skips "c.wma" and "d.jpg"
      {4, false, Kind::kPlay, 1},   // backwards skips them too
      {4, true, Kind::kStop, -1},   // only ".ogg" and a picture follow
      {1, false, Kind::kStop, -1},  // only a picture before
      {6, true, Kind::kNothing, -1},  // at the last item
      {0, false, Kind::kNothing, -1}, // at the first item
  };
  for (const auto& c : cases) {
    const WheelStep step = WheelTarget(kFolder, c.current, c.towardsUser);
    EXPECT_EQ(step.kind, c.kind) << c.current << " " << c.towardsUser;
    EXPECT_EQ(step.index, c.index) << c.current << " " << c.towardsUser;
  }
}

TEST(PlayRules, VolumeThumbMapsOntoTheLinearScale) {
  const struct {
    int thumbX;
    int volume;
  } cases[] = {{180, 10000}, {120, 0}, {150, 5000}, {114, 0}, {181, 10000}, {121, 167}};
  for (const auto& c : cases) EXPECT_EQ(VolumeFromThumb(c.thumbX), c.volume) << c.thumbX;
}

TEST(PlayRules, PositionThumbAndSeekTargetMeetOnTheTrack) {
  const struct {
    std::int64_t position, maximum;
    std::optional<int> offset;
  } positions[] = {{0, 100, 0}, {100, 100, 105}, {50, 100, 52}, {101, 100, std::nullopt}, {5, 0, std::nullopt}};
  for (const auto& c : positions)
    EXPECT_EQ(ThumbOffsetForPosition(c.position, c.maximum), c.offset) << c.position << "/" << c.maximum;

  const struct {
    int thumbX;
    std::int64_t duration;
    std::optional<std::int64_t> target;
  } seeks[] = {
      {108, 10000, 0},  {213, 10000, 10000}, {100, 10000, 0},         // before the track: its start
      {214, 10000, std::nullopt}, {160, 0, std::nullopt}, {160, 1050, 520},  // whole 10 ms units
  };
  for (const auto& c : seeks) EXPECT_EQ(SeekTargetMs(c.thumbX, c.duration), c.target) << c.thumbX << " " << c.duration;
}

TEST(PlayRules, AtMostOneModeIsOn) {
  const struct {
    PlayModes start;
    bool pressRepeat;
    PlayModes end;
  } cases[] = {
      {{false, true}, true, {true, false}},   // repeat pressed with playlist on
      {{true, false}, false, {false, true}},  // playlist pressed with repeat on
      {{true, false}, true, {false, false}},  // an active mode pressed goes off, the other stays off
      {{false, true}, false, {false, false}},
  };
  for (const auto& c : cases) {
    PlayModes modes = c.start;
    if (c.pressRepeat) {
      modes.ToggleRepeat();
    } else {
      modes.TogglePlaylist();
    }
    EXPECT_EQ(modes.repeat, c.end.repeat);
    EXPECT_EQ(modes.playlist, c.end.playlist);
  }
}

TEST(PlayRules, MuteKeepsTheVolumeToComeBackTo) {
  const struct {
    int before;
    int back;
  } cases[] = {{7000, 7000}, {0, 100}};
  for (const auto& c : cases) {
    MuteState mute;
    EXPECT_EQ(mute.Toggle(c.before), 0);
    EXPECT_TRUE(mute.muted());
    EXPECT_EQ(mute.Toggle(0), c.back);
    EXPECT_FALSE(mute.muted());
  }
}

}  // namespace
}  // namespace orvane::play_rules
