#pragma once

// The calls between orvane_imaging and the formats module, the one part of
// the program that links libheif, libavif, libjxl and libraw. With
// their codecs (x265, aom, dav1d...) they are some fifty shared libraries;
// loading them only for the first such picture keeps them out of the start
// of every program. Plain C, so the two sides share no class layouts.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever these declarations change; the loader refuses a module of another.
#define ORVANE_FORMATS_MODULE_VERSION 1

enum OrvaneFormat {
  ORVANE_FORMAT_HEIF = 0,
  ORVANE_FORMAT_AVIF = 1,
  ORVANE_FORMAT_JXL = 2,
  ORVANE_FORMAT_RAW = 3,
};

// A block of memory and the call that frees it.
struct OrvaneFormatsBlock {
  uint8_t* bytes;
  size_t size;
  void (*release)(void* bytes);
};

struct OrvaneFormatsRequest {
  int full_size;  // 0: a picture that still covers the target once fitted into it
  int32_t target_width;
  int32_t target_height;
  // Bounds on the picture (see ImageLimits).
  int64_t max_width;
  int64_t max_height;
  int64_t max_pixels;
  int64_t max_allocation;
  void* context;
  // Decodes a JPEG stream (a camera's preview inside a RAW file) into a
  // picture block as below; 0 when it cannot.
  int (*decode_jpeg)(void* context, const uint8_t* bytes, size_t size, struct OrvaneFormatsBlock* picture);
};

struct OrvaneFormatsPicture {
  // The bitmap information header and bottom-up 24-bit rows, as a BMP file
  // holds them after its file header: upright, in sRGB.
  struct OrvaneFormatsBlock dib;
  int32_t width;  // the full picture's size as shown
  int32_t height;
  int32_t bits;   // depth to record
  int shrink;     // decoded larger than a reduced load asked: to be shrunk towards the target
};

// ORVANE_FORMATS_MODULE_VERSION of the module.
int orvane_formats_module_version(void);

// The picture in the file at `path`, of the OrvaneFormat `format`. 0 with
// `picture` filled, else the ImagingError's value plus one.
int orvane_formats_read(int format, const char* path, const struct OrvaneFormatsRequest* request,
                        struct OrvaneFormatsPicture* picture);
typedef int (*OrvaneFormatsReadCall)(int, const char*, const struct OrvaneFormatsRequest*,
                                     struct OrvaneFormatsPicture*);

#ifdef __cplusplus
}
#endif
