#pragma once

// The codec library: identification, readers and writers of BMP, GIF, JPEG,
// PCD, PCX, PNG, TGA and TIFF pictures under the entry names the rest of the
// program calls. Each format lives in its own file; this header gathers them.

#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/file_info.h"
#include "imaging/codec/gif_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/codec/pcd_codec.h"
#include "imaging/codec/pcx_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/codec/tga_codec.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/codec/tiff_tags.h"
