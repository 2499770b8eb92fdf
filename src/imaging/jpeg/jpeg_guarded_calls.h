#pragma once

// libjpeg reports fatal errors by calling error_exit, which must not return.
// Ours jumps back into the small C functions below, which hold nothing that
// needs destroying, so no C++ frame is ever skipped by the jump. Each returns
// 0 on success or the libjpeg message code of the error.

#include <setjmp.h>
#include <stddef.h>
#include <stdio.h>

#include <jpeglib.h>

#ifdef __cplusplus
extern "C" {
#endif

struct orvane_jpeg_error {
  struct jpeg_error_mgr pub;
  jmp_buf jump;
  int premature_end;  // the data ended early; libjpeg went on with a fake end marker
};

// Installs the error handling on `err`; pass the result as cinfo->err.
struct jpeg_error_mgr* orvane_jpeg_error_init(struct orvane_jpeg_error* err);

int orvane_jpeg_create_decompress(j_decompress_ptr cinfo);
int orvane_jpeg_read_header(j_decompress_ptr cinfo, int require_image, int* result);
int orvane_jpeg_start_decompress(j_decompress_ptr cinfo);
int orvane_jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION max_rows,
                               JDIMENSION* rows_read);
int orvane_jpeg_finish_decompress(j_decompress_ptr cinfo);
int orvane_jpeg_mem_src(j_decompress_ptr cinfo, const unsigned char* data, size_t size);
int orvane_jpeg_stdio_src(j_decompress_ptr cinfo, FILE* file);
int orvane_jpeg_save_markers(j_decompress_ptr cinfo, int marker_code, unsigned int length_limit);
int orvane_jpeg_calc_output_dimensions(j_decompress_ptr cinfo);

int orvane_jpeg_create_compress(j_compress_ptr cinfo);
int orvane_jpeg_set_defaults(j_compress_ptr cinfo, int quality);
int orvane_jpeg_start_compress(j_compress_ptr cinfo);
int orvane_jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count);
int orvane_jpeg_finish_compress(j_compress_ptr cinfo);
int orvane_jpeg_write_marker(j_compress_ptr cinfo, int marker, const unsigned char* data,
                             unsigned int length);

// A destination that fills one caller-owned buffer; running out of room is
// an error rather than a reallocation.
struct orvane_jpeg_fixed_dest {
  struct jpeg_destination_mgr pub;
  unsigned char* buffer;
  size_t size;
};
int orvane_jpeg_fixed_dest_init(j_compress_ptr cinfo, struct orvane_jpeg_fixed_dest* dest,
                                unsigned char* buffer, size_t size);
// Bytes written into the buffer once compression has finished.
size_t orvane_jpeg_fixed_dest_used(const struct orvane_jpeg_fixed_dest* dest);

// A destination in a malloc'd block that doubles as needed. `buffer` is
// always valid (or null) and the caller's to free, whatever happened.
struct orvane_jpeg_grow_dest {
  struct jpeg_destination_mgr pub;
  unsigned char* buffer;
  size_t size;
};
int orvane_jpeg_grow_dest_init(j_compress_ptr cinfo, struct orvane_jpeg_grow_dest* dest);
size_t orvane_jpeg_grow_dest_used(const struct orvane_jpeg_grow_dest* dest);

// Ends decoding with an error once a progressive stream passes `max_scans`
// scans, so a hostile file cannot keep the decoder busy for minutes.
struct orvane_jpeg_scan_limit {
  struct jpeg_progress_mgr pub;
  int max_scans;
};
void orvane_jpeg_limit_scans(j_decompress_ptr cinfo, struct orvane_jpeg_scan_limit* limit,
                             int max_scans);

#ifdef __cplusplus
}
#endif
