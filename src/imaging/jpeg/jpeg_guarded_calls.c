/*
 * Wraps each libjpeg entry point in a small C function that sets a jump point before the call.
 * libjpeg's fatal handler jumps back there, and the function returns the error's message code
 * instead of the process exiting. The error manager also discards text output and flags a
 * premature end of data. Two compression destinations, one fixed and one doubling, and a progress
 * hook that caps progressive scans complete the set.
 */
#include "imaging/jpeg/jpeg_guarded_calls.h"

#include <jerror.h>
#include <stdlib.h>

/* Jumps to the setjmp of whichever guarded wrapper is running; that wrapper then returns the
   message code. */
static void orvane_error_exit(j_common_ptr cinfo) {
  struct orvane_jpeg_error* err = (struct orvane_jpeg_error*)cinfo->err;
  longjmp(err->jump, 1);
}

/* Warnings, which have negative levels, are only counted. JWRN_JPEG_EOF sets premature_end, which
   ReadImage checks. */
static void orvane_emit_message(j_common_ptr cinfo, int msg_level) {
  struct orvane_jpeg_error* err = (struct orvane_jpeg_error*)cinfo->err;
  if (msg_level < 0) {
    err->pub.num_warnings++;
    if (err->pub.msg_code == JWRN_JPEG_EOF) err->premature_end = 1;
  }
}

/* Discards all text, so libjpeg prints nothing. */
static void orvane_output_message(j_common_ptr cinfo) { (void)cinfo; }

struct jpeg_error_mgr* orvane_jpeg_error_init(struct orvane_jpeg_error* err) {
  jpeg_std_error(&err->pub);
  err->pub.error_exit = orvane_error_exit;
  err->pub.emit_message = orvane_emit_message;
  err->pub.output_message = orvane_output_message;
  err->premature_end = 0;
  return &err->pub;
}

/* Must come first in each wrapper, because the jump lands here. A fatal error whose code is 0
   returns -1, so it is never mistaken for success. */
#define ORVANE_GUARD(cinfo)                                              \
  struct orvane_jpeg_error* err = (struct orvane_jpeg_error*)(cinfo)->err; \
  if (setjmp(err->jump)) return err->pub.msg_code != 0 ? err->pub.msg_code : -1

int orvane_jpeg_create_decompress(j_decompress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_create_decompress(cinfo);
  return 0;
}

int orvane_jpeg_read_header(j_decompress_ptr cinfo, int require_image, int* result) {
  ORVANE_GUARD(cinfo);
  *result = jpeg_read_header(cinfo, require_image ? TRUE : FALSE);
  return 0;
}

int orvane_jpeg_start_decompress(j_decompress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_start_decompress(cinfo);
  return 0;
}

int orvane_jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION max_rows,
                               JDIMENSION* rows_read) {
  ORVANE_GUARD(cinfo);
  *rows_read = jpeg_read_scanlines(cinfo, rows, max_rows);
  return 0;
}

int orvane_jpeg_finish_decompress(j_decompress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_finish_decompress(cinfo);
  return 0;
}

int orvane_jpeg_mem_src(j_decompress_ptr cinfo, const unsigned char* data, size_t size) {
  ORVANE_GUARD(cinfo);
  jpeg_mem_src(cinfo, data, (unsigned long)size);
  return 0;
}

int orvane_jpeg_stdio_src(j_decompress_ptr cinfo, FILE* file) {
  ORVANE_GUARD(cinfo);
  jpeg_stdio_src(cinfo, file);
  return 0;
}

int orvane_jpeg_create_compress(j_compress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_create_compress(cinfo);
  return 0;
}

int orvane_jpeg_set_defaults(j_compress_ptr cinfo, int quality) {
  ORVANE_GUARD(cinfo);
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  return 0;
}

int orvane_jpeg_start_compress(j_compress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_start_compress(cinfo, TRUE);
  return 0;
}

int orvane_jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count) {
  ORVANE_GUARD(cinfo);
  JDIMENSION written = 0;
  /* jpeg_write_scanlines may take fewer rows than offered; the rest are resubmitted until a call
     takes none. */
  while (written < count) {
    JDIMENSION done = jpeg_write_scanlines(cinfo, rows + written, count - written);
    if (done == 0) break;
    written += done;
  }
  return 0;
}

int orvane_jpeg_finish_compress(j_compress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_finish_compress(cinfo);
  return 0;
}

int orvane_jpeg_save_markers(j_decompress_ptr cinfo, int marker_code, unsigned int length_limit) {
  ORVANE_GUARD(cinfo);
  jpeg_save_markers(cinfo, marker_code, length_limit);
  return 0;
}

int orvane_jpeg_calc_output_dimensions(j_decompress_ptr cinfo) {
  ORVANE_GUARD(cinfo);
  jpeg_calc_output_dimensions(cinfo);
  return 0;
}

int orvane_jpeg_write_marker(j_compress_ptr cinfo, int marker, const unsigned char* data,
                             unsigned int length) {
  ORVANE_GUARD(cinfo);
  jpeg_write_marker(cinfo, marker, data, length);
  return 0;
}

static void fixed_dest_init(j_compress_ptr cinfo) { (void)cinfo; }

/* Called when the buffer is full. It raises JERR_BUFFER_SIZE, which jumps out of the write so the
   caller sees a failure. */
static boolean fixed_dest_empty(j_compress_ptr cinfo) {
  ERREXIT(cinfo, JERR_BUFFER_SIZE);
  return FALSE;
}

static void fixed_dest_term(j_compress_ptr cinfo) { (void)cinfo; }

int orvane_jpeg_fixed_dest_init(j_compress_ptr cinfo, struct orvane_jpeg_fixed_dest* dest,
                                unsigned char* buffer, size_t size) {
  dest->pub.init_destination = fixed_dest_init;
  dest->pub.empty_output_buffer = fixed_dest_empty;
  dest->pub.term_destination = fixed_dest_term;
  dest->pub.next_output_byte = buffer;
  dest->pub.free_in_buffer = size;
  dest->buffer = buffer;
  dest->size = size;
  cinfo->dest = &dest->pub;
  return 0;
}

size_t orvane_jpeg_fixed_dest_used(const struct orvane_jpeg_fixed_dest* dest) {
  return dest->size - dest->pub.free_in_buffer;
}

static void grow_dest_init(j_compress_ptr cinfo) { (void)cinfo; }

/* Doubles the block, keeps the bytes already written and points libjpeg at the new half: 65536
   bytes become 131072 with 65536 free. If the size overflows or realloc fails, the error jumps out
   while buffer still holds the old block. */
static boolean grow_dest_empty(j_compress_ptr cinfo) {
  struct orvane_jpeg_grow_dest* dest = (struct orvane_jpeg_grow_dest*)cinfo->dest;
  size_t grown = dest->size * 2;
  unsigned char* bigger = grown > dest->size ? (unsigned char*)realloc(dest->buffer, grown) : NULL;
  if (!bigger) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
  dest->pub.next_output_byte = bigger + dest->size;
  dest->pub.free_in_buffer = grown - dest->size;
  dest->buffer = bigger;
  dest->size = grown;
  return TRUE;
}

static void grow_dest_term(j_compress_ptr cinfo) { (void)cinfo; }

/* A failed malloc returns the code directly, leaving buffer null. */
int orvane_jpeg_grow_dest_init(j_compress_ptr cinfo, struct orvane_jpeg_grow_dest* dest) {
  dest->size = 65536;
  dest->buffer = (unsigned char*)malloc(dest->size);
  if (!dest->buffer) return JERR_OUT_OF_MEMORY;
  dest->pub.init_destination = grow_dest_init;
  dest->pub.empty_output_buffer = grow_dest_empty;
  dest->pub.term_destination = grow_dest_term;
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = dest->size;
  cinfo->dest = &dest->pub;
  return 0;
}

size_t orvane_jpeg_grow_dest_used(const struct orvane_jpeg_grow_dest* dest) {
  return dest->size - dest->pub.free_in_buffer;
}

/* A scan number past the cap raises JERR_NOT_COMPILED, which StatusOf reports as kFailed;
   compressors are ignored. */
static void scan_limit_progress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor) {
    j_decompress_ptr dinfo = (j_decompress_ptr)cinfo;
    struct orvane_jpeg_scan_limit* limit = (struct orvane_jpeg_scan_limit*)dinfo->progress;
    if (dinfo->input_scan_number > limit->max_scans) ERREXIT(cinfo, JERR_NOT_COMPILED);
  }
}

/* cinfo keeps a pointer to limit, so limit must outlive the decode. */
void orvane_jpeg_limit_scans(j_decompress_ptr cinfo, struct orvane_jpeg_scan_limit* limit,
                             int max_scans) {
  limit->pub.progress_monitor = scan_limit_progress;
  limit->max_scans = max_scans;
  cinfo->progress = &limit->pub;
}
