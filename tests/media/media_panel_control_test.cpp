/*
 * Tests MediaPanelControl, a panel with a picture face and a media face, in two ways: hit testing
 * fixed points and painting it from a coded skin. The skin stacks four bands of kHeight rows, and
 * each pixel records the band it belongs to. BandAt reads back which band a painted pixel was
 * copied from. A pressed Redraw also moves the media face's position and volume thumbs toward the
 * pointer, which the thumb accessors then report.
 */
#include "media/media_panel_control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "media/media_panel_skin_layout.h"
#include "qt_test_application.h"

namespace orvane {
namespace {

using namespace media_panel;

// A skin whose pixels tell their band (red) and their place (green, blue).
QImage CodedSkin() {
  QImage skin(kWidth, kSkinHeight, QImage::Format_RGB32);
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kWidth; ++x) skin.setPixel(x, y, qRgb(y / kHeight * 60, x, y % kHeight));
  return skin;
}

// The band a panel pixel was copied from: 0 picture, 1 picture pressed, 2
// media, 3 media pressed.
int BandAt(const QImage& panel, QPoint point) { return qRed(panel.pixel(point)) / 60; }

QImage Drawn(MediaPanelControl& control, bool pressed, QPoint point) {
  QImage panel(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&panel);
  control.Redraw(painter, CodedSkin(), pressed, point);
  return panel;
}

TEST(MediaPanel, HitTestFindsTheFaceButtonsAndTheThumbsHitAreas) {
  const struct {
    bool media;
    QPoint point;
    int index;
  } cases[] = {
      {false, {60, 20}, 0},   {false, {80, 20}, 1},   {false, {130, 10}, 2},  {false, {190, 20}, 3},
      {false, {210, 20}, 4},  {false, {130, 50}, 5},  {false, {200, 50}, 6},  {false, {90, 50}, 7},
      {false, {170, 50}, 8},  {false, {60, 50}, 9},   {false, {10, 10}, -1},
      {true, {50, 20}, 0},    {true, {90, 20}, 1},
      {true, {220, 10}, 2},   // the whole track, not only the thumb at its home
      {true, {125, 35}, 3},   // the volume track left of the thumb
      {true, {188, 35}, -1},  // the thumb's right part lies outside its hit area
      {true, {215, 30}, 4},   {true, {60, 50}, 5},    {true, {100, 50}, 6},   {true, {140, 50}, 7},
      {true, {180, 50}, 8},   {true, {210, 50}, 9},   {true, {250, 20}, -1},
  };
  MediaPanelControl control;
  for (const auto& c : cases) {
    // One control serves every case, and the face is switched before each one.
    control.SetMediaFace(c.media);
    EXPECT_EQ(control.HitTest(c.point).index, c.index) << c.media << " " << c.point.x() << "," << c.point.y();
  }
}

TEST(MediaPanel, ThePlayersPanelHasOnlyTheFirstFivePictureButtons) {
  // Built with 5, the picture face answers only for buttons 0 to 4 and has no hint for 5. The
  // media face still reaches index 9.
  MediaPanelControl control(5);
  EXPECT_EQ(control.HitTest({210, 20}).index, 4);
  EXPECT_EQ(control.HitTest({130, 50}).index, -1);
  EXPECT_TRUE(control.ButtonHint(5).isEmpty());
  control.SetMediaFace(true);
  EXPECT_EQ(control.HitTest({210, 50}).index, 9);
}

TEST(MediaPanel, PressedLookComesFromTheFacesPressedBand) {
  const struct {
    bool media;
    bool pressed;
    QPoint point;
    int band;
  } cases[] = {
      {false, false, {60, 20}, 0}, {false, true, {60, 20}, 1}, {true, false, {50, 20}, 2}, {true, true, {50, 20}, 3},
      {true, true, {20, 20}, 2},  // nothing pressed outside the buttons
  };
  for (const auto& c : cases) {
    MediaPanelControl control;
    control.SetMediaFace(c.media);
    // A press on a button copies it from that face's pressed band, 1 or 3. A press at {20, 20}
    // hits no button, so the media face there keeps its normal band 2.
    EXPECT_EQ(BandAt(Drawn(control, c.pressed, c.point), c.point), c.band) << c.media << c.pressed;
  }
}

TEST(MediaPanel, TogglesShowTheirStateAndTheThumbsFollowAPressWithinTheirRange) {
  MediaPanelControl control;
  control.SetMediaFace(true);
  control.SetMuted(true);
  control.ToggleMode(5);  // repeat on, playlist off
  const QImage panel = Drawn(control, false, {});
  // With mute on and mode 5, media buttons 4 and 5 are drawn from the pressed band 3, and button 6
  // from the normal band 2.
  EXPECT_EQ(BandAt(panel, kMediaButtons[4].home.center()), 3);
  EXPECT_EQ(BandAt(panel, kMediaButtons[5].home.center()), 3);
  EXPECT_EQ(BandAt(panel, kMediaButtons[6].home.center()), 2);

  const struct {
    int pointerX;
    int thumbX;
  } positions[] = {{111, 108}, {150, 139}, {223, 203}};  // the thumb's left edge stays on the track
  for (const auto& c : positions) {
    // A pressed draw at y 10 moves the position thumb. The thumb does not simply match the
    // pointer: 111 puts its left edge at 108, 150 at 139 and 223 at 203.
    Drawn(control, true, {c.pointerX, 10});
    EXPECT_EQ(control.positionThumbX(), c.thumbX) << c.pointerX;
  }
  const struct {
    int pointerX;
    int volume;
  } volumes[] = {{122, 0}, {185, 10000}, {155, 5000}};
  for (const auto& c : volumes) {
    // A pressed draw at y 35 moves the volume thumb. Mapped through VolumeFromThumb, pointer 122
    // gives 0, 185 gives 10000 and 155 gives 5000.
    Drawn(control, true, {c.pointerX, 35});
    EXPECT_EQ(play_rules::VolumeFromThumb(control.volumeThumbX()), c.volume) << c.pointerX;
  }
}

TEST(MediaPanel, CaptionBelongsToThePictureFace) {
  MediaPanelControl control;
  control.SetCaption(QStringLiteral("1.00x"));
  EXPECT_EQ(control.caption(), QStringLiteral("1.00x"));
  control.SetMediaFace(true);
  // This is set while the media face shows, and caption() still returns the picture face's 1.00x
  // afterwards.
  control.SetCaption(QStringLiteral("2.00x"));
  EXPECT_EQ(control.caption(), QStringLiteral("1.00x"));
}

}  // namespace
}  // namespace orvane
