#pragma once

// The calls between orvane_imaging and the video module, the one part of the
// program that links FFmpeg. FFmpeg and its codecs are some 130 shared
// libraries; loading them only for the first video file keeps them out of
// the start of every picture command. Plain C, so the two sides share no
// class layouts.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever these declarations change; the loader refuses a module of another.
#define ORVANE_VIDEO_MODULE_VERSION 1

// The bytes of the media file, read through the caller.
struct OrvaneVideoInput {
  void* context;
  // Up to `size` bytes: the count read, 0 at the end, negative on error.
  int (*read)(void* context, uint8_t* buffer, int size);
  // The new position, or negative.
  int64_t (*seek_to)(void* context, int64_t offset);
  int64_t (*position)(void* context);
  int64_t (*size)(void* context);
};

// Bounds on the work one file can cause (see VideoFrameLimits).
struct OrvaneVideoLimits {
  int64_t max_width;
  int64_t max_height;
  int64_t max_pixels;
  int64_t max_allocation;
  int32_t max_packets;
  int64_t time_limit_ms;
};

// Where the frame goes: the caller owns the picture's memory.
struct OrvaneVideoPicture {
  void* context;
  // Makes a width x height picture of 24-bit blue, green, red pixels; 0 when it cannot.
  int (*make)(void* context, int32_t width, int32_t height);
  // Row `y` from the top of the picture made, 3 x width bytes.
  uint8_t* (*row)(void* context, int32_t y);
};

enum OrvaneVideoStatus {
  ORVANE_VIDEO_FRAME = 0,     // the picture holds the first frame
  ORVANE_VIDEO_NO_FRAME = 1,  // a media file, but no video frame to show
  ORVANE_VIDEO_CANNOT_OPEN = 2,
  ORVANE_VIDEO_NOT_MEDIA = 3,
  ORVANE_VIDEO_TIMED_OUT = 4,
};

// ORVANE_VIDEO_MODULE_VERSION of the module.
int orvane_video_module_version(void);
typedef int (*OrvaneVideoModuleVersionCall)(void);

// The first frame of the first video stream of `input`, as shown; an
// OrvaneVideoStatus. `name_hint` (a file name or null) helps recognise
// containers by extension and is never opened.
int orvane_video_read_first_frame(const struct OrvaneVideoInput* input, const char* name_hint,
                                  const struct OrvaneVideoLimits* limits, const struct OrvaneVideoPicture* picture);
typedef int (*OrvaneVideoReadFirstFrameCall)(const struct OrvaneVideoInput*, const char*,
                                             const struct OrvaneVideoLimits*, const struct OrvaneVideoPicture*);

#ifdef __cplusplus
}
#endif
