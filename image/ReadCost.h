// SPDX-License-Identifier: MIT
// What a file of B bytes may cost the program that opens it, reader by
// reader, and what holds each reader to it. tests/cli/CostCheck.cpp (ctest
// vorn-cli.cost) measures the worst small file of each kind from outside, in
// a `vorn-cli open` of its own, and prints the figures.
//
// Every reader: nothing is allocated for a picture before its size has been
// checked, and no picture decodes to more than 1 GiB (kMaxDecodedImageBytes,
// BmpCheck.h). Opening into the workbench then holds the picture three to
// four times over (the image, its code stream, the cipher copy): a
// `vorn-cli open` peaks at about 5 MiB and four times the picture's bytes.
//
// BMP, uncompressed: the file is the image. Memory is the file's bytes (the
// pixel array, and at most 64 MiB of gaps and trailing bytes besides,
// kBmpExtraBytesAllowance, which must be in the file too); time is one read
// of it. CheckBmpHeaders puts every part inside the file before anything is
// allocated.
//
// BMP, run-length (RLE8, RLE4): DecodeRle checks each code against the data
// left and the image before it writes, and each code writes at most 255
// pixels, so the decoding's time follows the data. So does the pixel array,
// which an end-of-bitmap or a move would leave zero however large: it may
// be kRleFreePixelBytes and kRlePixelBytesPerByte for each byte of the data
// (BmpCheck.h), no more; 16 MiB for a file of 120 bytes, where 1 GiB was
// taken before (16384 x 16384: 2.7 s, 812 MiB opened).
//
// PNG: deflate makes at most 1032 bytes of each byte it holds, so the rows a
// file decodes to are at most about 1032 B (and a file that ends early is
// refused after the rows its data hold). The sides are at most kPngMaxSide
// (PngCodec.h); every chunk other than the picture's own is passed over,
// neither inflated nor kept, and libpng keeps at most 100 of them, of 1 MiB
// each. 62 KB of zeros declaring 8000 x 8000 grey: 0.5 s, 199 MiB.
//
// JPEG: everything is decided from the header, before a row is decoded
// (JpegCostProblem, JpegCodec.h):
// - the data after the header must hold the blocks the picture declares: a
//   sequential file at least two bits for each block of 8 x 8 samples of
//   each component (its DC difference and its end of block), a progressive or
//   arithmetic-coded one at least one; otherwise the data are damaged;
// - decoding (the picture, libjpeg's coefficients of a file of several
//   scans, and its rows) may take kJpegFreeMemory and kJpegMemoryPerByte for
//   each byte of the file, no more: 12 MiB for a file of 64 KB. A photograph
//   compressed a hundredfold opens; a flat picture beyond 4 MiB in a file of
//   a few kilobytes does not;
// - libjpeg's own memory is capped at its part of that (max_memory_to_use,
//   which bounds its coefficient buffer);
// - a progressive file walks its blocks once a scan, for at most
//   kJpegMaxScans scans;
// - the first warning of damage (data that end early, a bad code, a restart
//   marker out of order; kJpegWarnings) ends the decoding: an empty scan ends
//   it at its first block.
// Any JPEG of at most 64 KB is opened or refused within 0.2 s and 64 MiB.
#pragma once

#include <cstdint>

// Decoding a JPEG may take this much memory whatever the file, and this much
// more for each byte of it.
inline constexpr std::uint64_t kJpegFreeMemory = std::uint64_t{4} << 20;
inline constexpr std::uint64_t kJpegMemoryPerByte = 128;
