/*
 * Wraps libjpeg decompression behind JpegStatus values: every libjpeg call goes through the
 * guarded C wrappers, and StatusOf turns their message codes into statuses. A decoder is used in
 * order. OpenFile or OpenMemory sets the source, then ReadParameters reads the header, first
 * loading any shared tables stream, and saves the APP1 and APP2 markers that ExifBlock and
 * IccProfile read. ReadImage then checks the limits and the data size, picks a colour path, scales
 * and writes the rows. headerRead_ gates every method that needs the header, and each thread
 * reuses one scratch buffer for rows that need converting.
 */
#include "imaging/jpeg/jpeg_decoder.h"

#include <jerror.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "imaging/jpeg/exif_orientation.h"

namespace orvane {
namespace {

// Progressive files with more scans than this are hostile, not photos.
constexpr int kMaxScans = 500;

// Rows of samples that need converting before they reach the output; kept
// per thread so the thumbnail worker reuses the same pages picture after picture.
std::vector<std::uint8_t>& ScratchRows() {
  // One buffer per thread, resized by each ReadImage that converts rows; the reference is only
  // meant for the calling thread.
  thread_local std::vector<std::uint8_t> rows;
  return rows;
}

// Any stored colour space not listed here becomes kOther.
JpegColour ColourOf(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE: return JpegColour::kGrey;
    case JCS_YCbCr: return JpegColour::kYCbCr;
    case JCS_RGB: return JpegColour::kRgb;
    case JCS_CMYK: return JpegColour::kCmyk;
    case JCS_YCCK: return JpegColour::kYcck;
    default: return JpegColour::kOther;
  }
}

// Ink to light. Files with an Adobe marker store the inks inverted
// (255 = no ink), which nearly every CMYK JPEG in the wild has.
void CmykRowToBgr(const std::uint8_t* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
    unsigned c = in[0], m = in[1], y = in[2], k = in[3];
    // Without the Adobe marker the samples are ink amounts, so they are flipped to light first: c
    // = 40 becomes 215.
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Each channel is its light times black's light, rounded: y = 200 and k = 128 give (25600 +
    // 127) / 255 = 100 for blue.
    out[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
    out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    out[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
  }
}

// Keeps the first three stored components and drops a fourth, or repeats a single grey sample.
// This serves kAsStored and colour spaces that kToBgr cannot convert.
void StoredRowToOutput(const std::uint8_t* in, std::uint8_t* out, JDIMENSION width, int components) {
  for (JDIMENSION x = 0; x < width; ++x, in += components, out += 3) {
    if (components >= 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    } else {
      out[0] = out[1] = out[2] = in[0];
    }
  }
}

}  // namespace

// Only the first FF D8 FF position is tried. If the bytes from there are not a tables-only stream,
// the search ends with nothing instead of moving on.
std::optional<JpegTables> JpegTables::Find(std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != 0xD8 || bytes[i + 2] != 0xFF) continue;
    JpegTables tables;
    // The copy runs from the start marker to the end of the input, so any trailing wrapper bytes
    // come along; the header read stops at the tables' end.
    tables.bytes_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
    // A tables-only stream has no image, so asking for parameters must fail
    // with "no image" rather than with "not a JPEG".
    jpeg_decompress_struct cinfo{};
    orvane_jpeg_error error{};
    cinfo.err = orvane_jpeg_error_init(&error);
    if (orvane_jpeg_create_decompress(&cinfo) != 0) return std::nullopt;
    int result = 0;
    const bool ok = orvane_jpeg_mem_src(&cinfo, tables.bytes_.data(), tables.bytes_.size()) == 0 &&
                    orvane_jpeg_read_header(&cinfo, 0, &result) == 0 &&
                    result == JPEG_HEADER_TABLES_ONLY;
    jpeg_destroy_decompress(&cinfo);
    if (ok) return tables;
    return std::nullopt;
  }
  return std::nullopt;
}

JpegDecoder::JpegDecoder(const ImageLimits& limits) : limits_(limits) {
  cinfo_.err = orvane_jpeg_error_init(&error_);
  created_ = orvane_jpeg_create_decompress(&cinfo_) == 0;
  if (created_) {
    // created_ records whether creation succeeded, and every method that needs the libjpeg object
    // returns kFailed when it did not.
    cinfo_.mem->max_memory_to_use = static_cast<long>(limits_.maxAllocation);
  }
}

JpegDecoder::~JpegDecoder() {
  if (created_) jpeg_destroy_decompress(&cinfo_);
  if (file_) std::fclose(file_);
}

JpegStatus JpegDecoder::StatusOf(int code) const {
  switch (code) {
    case 0: return JpegStatus::kOk;
    case JERR_NO_SOI:
    case JERR_INPUT_EMPTY: return JpegStatus::kNotAJpeg;
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW: return JpegStatus::kTooLarge;
    default: return JpegStatus::kFailed;
  }
}

JpegStatus JpegDecoder::OpenFile(const std::string& path) {
  if (!created_) return JpegStatus::kFailed;
  file_ = std::fopen(path.c_str(), "rbe");
  if (!file_) return JpegStatus::kCannotOpen;
  // The decoder asks for 4 KB at a time; a camera photo is thousands of reads without a larger buffer.
  std::setvbuf(file_, nullptr, _IOFBF, std::size_t{1} << 18);
  // The FILE stays owned here and is closed by the destructor even if installing the source fails.
  return StatusOf(orvane_jpeg_stdio_src(&cinfo_, file_));
}

JpegStatus JpegDecoder::OpenMemory(std::span<const std::uint8_t> bytes, const JpegTables* tables) {
  if (!created_) return JpegStatus::kFailed;
  if (bytes.empty()) return JpegStatus::kNotAJpeg;
  // Only records the span and tables; ReadParameters installs the libjpeg source later.
  memory_ = bytes;
  tables_ = tables;
  return JpegStatus::kOk;
}

JpegStatus JpegDecoder::ReadParameters(JpegParameters* parameters, bool withOrientation) {
  if (!created_) return JpegStatus::kFailed;
  int result = 0;
  // The tables stream is read with require_image off so its tables stay in cinfo_, then the source
  // switches to the image bytes, which may omit them.
  if (tables_) {
    if (int code = orvane_jpeg_mem_src(&cinfo_, tables_->bytes().data(), tables_->bytes().size())) {
      return StatusOf(code);
    }
    if (int code = orvane_jpeg_read_header(&cinfo_, 0, &result)) return StatusOf(code);
  }
  if (!memory_.empty()) {
    if (int code = orvane_jpeg_mem_src(&cinfo_, memory_.data(), memory_.size())) return StatusOf(code);
  } else if (!file_) {
    return JpegStatus::kFailed;
  }
  // Markers must be registered before the header is read: APP1 for EXIF and APP2 for ICC chunks,
  // each kept up to 0xFFFF bytes.
  if (withOrientation) {
    if (int code = orvane_jpeg_save_markers(&cinfo_, JPEG_APP0 + 1, 0xFFFF)) return StatusOf(code);
    if (int code = orvane_jpeg_save_markers(&cinfo_, JPEG_APP0 + 2, 0xFFFF)) return StatusOf(code);
  }
  if (int code = orvane_jpeg_read_header(&cinfo_, 1, &result)) return StatusOf(code);
  // JPEG_HEADER_TABLES_ONLY here means the data held no image.
  if (result != JPEG_HEADER_OK) return JpegStatus::kFailed;
  headerRead_ = true;

  JpegParameters read;
  read.width = static_cast<std::int32_t>(cinfo_.image_width);
  read.height = static_cast<std::int32_t>(cinfo_.image_height);
  read.components = cinfo_.num_components;
  read.colour = ColourOf(cinfo_.jpeg_color_space);
  read.progressive = cinfo_.progressive_mode != 0;
  // Without saved markers the orientation stays at its default of 1.
  if (withOrientation) read.orientation = ExifOrientation(ExifBlock());
  *parameters = read;
  return JpegStatus::kOk;
}

std::span<const std::uint8_t> JpegDecoder::ExifBlock() const {
  if (!headerRead_) return {};
  for (jpeg_saved_marker_ptr marker = cinfo_.marker_list; marker; marker = marker->next) {
    // The first EXIF block is the camera's; later ones are copies or edits.
    if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 && std::memcmp(marker->data, "Exif", 4) == 0) {
      return {marker->data, marker->data_length};
    }
  }
  return {};
}

std::vector<std::uint8_t> JpegDecoder::IccProfile() const {
  // Each chunk: "ICC_PROFILE\0", its number from 1, the count, then its part of the profile.
  static constexpr char kTag[] = "ICC_PROFILE";
  // 12 bytes of tag with its terminator, plus the chunk number and count, make 14; a chunk must
  // carry more than that.
  constexpr std::size_t kHeader = sizeof(kTag) + 2;
  std::vector<std::span<const std::uint8_t>> parts;
  if (!headerRead_) return {};
  for (jpeg_saved_marker_ptr marker = cinfo_.marker_list; marker; marker = marker->next) {
    if (marker->marker != JPEG_APP0 + 2 || marker->data_length <= kHeader ||
        std::memcmp(marker->data, kTag, sizeof(kTag)) != 0) {
      continue;
    }
    const unsigned number = marker->data[sizeof(kTag)], count = marker->data[sizeof(kTag) + 1];
    if (count == 0 || number == 0 || number > count) return {};
    // The first valid chunk fixes the slot count; chunk 2 of 3 fills parts[1].
    if (parts.empty()) parts.resize(count);
    // A chunk disagreeing on the count, or repeating a number, gives no profile.
    if (parts.size() != count || !parts[number - 1].empty()) return {};
    parts[number - 1] = {marker->data + kHeader, marker->data_length - kHeader};
  }
  std::vector<std::uint8_t> profile;
  for (const auto& part : parts) {
    // A slot left empty, as when chunk 3 of 3 never came, gives no profile. With no chunks at all
    // the result is empty too.
    if (part.empty()) return {};
    profile.insert(profile.end(), part.begin(), part.end());
  }
  return profile;
}

JpegStatus JpegDecoder::SetScale(int reduction) {
  // libjpeg then recomputes output_width and output_height for 1/reduction.
  if (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8) return JpegStatus::kFailed;
  cinfo_.scale_num = 1;
  cinfo_.scale_denom = static_cast<unsigned int>(reduction);
  return StatusOf(orvane_jpeg_calc_output_dimensions(&cinfo_));
}

PictureSize JpegDecoder::OutputSize(int reduction) const {
  if (!headerRead_) return {};
  // Rounds up: width 4001 at reduction 8 gives (4001 + 7) / 8 = 501. ReadImage checks that
  // libjpeg's own output size matches this.
  const auto side = [reduction](JDIMENSION full) {
    return static_cast<std::int32_t>((full + static_cast<JDIMENSION>(reduction) - 1) /
                                     static_cast<JDIMENSION>(reduction));
  };
  return {side(cinfo_.image_width), side(cinfo_.image_height)};
}

bool JpegDecoder::DataBacksImage() const {
  if (!headerRead_) return false;
  std::uint64_t bytes = memory_.size();
  if (file_) {
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0) return false;
    bytes = static_cast<std::uint64_t>(info.st_size);
  }
  std::uint64_t blocks = 0;
  // Needs one bit per 8x8 block. A 6000x4000 4:2:0 photo has 375000 + 2 x 93750 = 562500 blocks,
  // so it needs at least 70313 bytes.
  for (int i = 0; i < cinfo_.num_components; ++i) {
    const jpeg_component_info& component = cinfo_.comp_info[i];
    blocks += std::uint64_t{component.width_in_blocks} * component.height_in_blocks;
  }
  return blocks <= bytes * 8;
}

// Checks run in order: header and buffer, size limits, data size, then colour path, scale and
// decode. rows must hold OutputSize(reduction) rows of 3 * width bytes.
JpegStatus JpegDecoder::ReadImage(int reduction, JpegConversion conversion, const JpegRows& rows,
                                  std::int32_t* rowsDone) {
  if (rowsDone) *rowsDone = 0;
  if (!headerRead_ || !rows.firstRow) return JpegStatus::kFailed;
  const PictureSize size = OutputSize(reduction);
  if (!limits_.admits(size.width, size.height)) return JpegStatus::kTooLarge;
  if (!DataBacksImage()) return JpegStatus::kFailed;

  bool direct = false;
  bool cmyk = false;
  // libjpeg writes BGR itself for grey, YCbCr and RGB. CMYK and YCCK come out as CMYK and are
  // converted here, and any other space goes out as stored.
  if (conversion == JpegConversion::kToBgr) {
    switch (cinfo_.jpeg_color_space) {
      case JCS_GRAYSCALE:
      case JCS_YCbCr:
      case JCS_RGB:
        cinfo_.out_color_space = JCS_EXT_BGR;
        direct = true;
        break;
      case JCS_CMYK:
      case JCS_YCCK:
        cinfo_.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
      default: cinfo_.out_color_space = cinfo_.jpeg_color_space; break;
    }
  } else {
    cinfo_.out_color_space = cinfo_.jpeg_color_space;
    // As stored, only three-component images go straight into the caller's rows; the others pass
    // through scratch.
    direct = cinfo_.num_components == 3;
  }
  if (JpegStatus status = SetScale(reduction); status != JpegStatus::kOk) return status;
  // The scale is set after the colour space so the output size and components reflect both. A size
  // other than OutputSize does not fit rows and is refused.
  if (static_cast<std::int32_t>(cinfo_.output_width) != size.width ||
      static_cast<std::int32_t>(cinfo_.output_height) != size.height) {
    return JpegStatus::kFailed;
  }

  // scanLimit lives in this frame, so cinfo_.progress is cleared on every exit before it goes out
  // of scope.
  orvane_jpeg_scan_limit scanLimit{};
  orvane_jpeg_limit_scans(&cinfo_, &scanLimit, kMaxScans);
  error_.premature_end = 0;
  if (int code = orvane_jpeg_start_decompress(&cinfo_)) {
    // Aborting returns the object to its idle state so it can still be destroyed.
    jpeg_abort_decompress(&cinfo_);
    cinfo_.progress = nullptr;
    return StatusOf(code);
  }
  // A progressive file reads all its data before the first row: running
  // short there still gives whole rows, only with less detail.
  const bool shortBeforeRows = error_.premature_end != 0;
  const int components = cinfo_.output_components;
  // scratch holds one batch of output_width * output_components bytes per row; pointers caps a
  // call at 16 rows.
  const JDIMENSION batch = std::max(1, cinfo_.rec_outbuf_height);
  std::vector<std::uint8_t>& scratch = ScratchRows();
  if (!direct) scratch.resize(static_cast<std::size_t>(cinfo_.output_width) * components * batch);

  JSAMPROW pointers[16];
  JpegStatus status = JpegStatus::kOk;
  std::int32_t done = 0;
  while (cinfo_.output_scanline < cinfo_.output_height) {
    const JDIMENSION want = std::min<JDIMENSION>(std::min<JDIMENSION>(batch, 16),
                                                 cinfo_.output_height - cinfo_.output_scanline);
    for (JDIMENSION i = 0; i < want; ++i) {
      pointers[i] = direct ? rows.firstRow + (done + static_cast<std::int32_t>(i)) * rows.rowStep
                           : scratch.data() + static_cast<std::size_t>(i) * cinfo_.output_width * components;
    }
    JDIMENSION got = 0;
    if (orvane_jpeg_read_scanlines(&cinfo_, pointers, want, &got) != 0) {
      status = JpegStatus::kDataError;
      break;
    }
    // A call that returns no rows and no error would loop forever, so it counts as damaged data.
    if (got == 0) {
      status = JpegStatus::kDataError;
      break;
    }
    if (!direct) {
      for (JDIMENSION i = 0; i < got; ++i) {
        std::uint8_t* out = rows.firstRow + (done + static_cast<std::int32_t>(i)) * rows.rowStep;
        if (cmyk) {
          CmykRowToBgr(pointers[i], out, cinfo_.output_width, cinfo_.saw_Adobe_marker != 0);
        } else {
          StoredRowToOutput(pointers[i], out, cinfo_.output_width, components);
        }
      }
    }
    done += static_cast<std::int32_t>(got);
    if (rows.observer) rows.observer->RowsDone(done);
    // A sequential file warns while its rows are read: the rows already delivered are kept and the
    // decode stops with kDataError.
    if (error_.premature_end && !shortBeforeRows) {
      status = JpegStatus::kDataError;
      break;
    }
  }
  if (shortBeforeRows) status = JpegStatus::kDataError;
  if (status == JpegStatus::kOk && orvane_jpeg_finish_decompress(&cinfo_) != 0) {
    // Damage after the last row costs nothing visible.
    jpeg_abort_decompress(&cinfo_);
  } else if (status != JpegStatus::kOk) {
    jpeg_abort_decompress(&cinfo_);
  }
  cinfo_.progress = nullptr;
  if (rowsDone) *rowsDone = done;
  // With no rows written, an error becomes kFailed, so kDataError is only returned with at least
  // one usable row.
  if (done == 0 && status != JpegStatus::kOk) return JpegStatus::kFailed;
  return status;
}

}  // namespace orvane
