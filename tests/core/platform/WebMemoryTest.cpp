// SPDX-License-Identifier: MIT
// The WebAssembly build's memory ends below 2 GiB: emscripten 3.1.6 passes
// buffer addresses to fd_read and fd_write as signed 32-bit numbers, so a
// buffer above 2 GiB could be neither read nor written. An allocation that
// would pass the cap fails as malloc does, and the program says it is out
// of memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "image/Dib.h"
#include "tests/support/RecordingMessageBox.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#endif

TEST(WebMemory, NoAddressReachesTwoGiB)
{
#if defined(__EMSCRIPTEN__)
    EXPECT_LE(emscripten_get_heap_max(), std::size_t{1} << 31);
    // More than the cap leaves is refused, not grown into.
    void* p = std::malloc(std::size_t{2047} << 20);
    EXPECT_EQ(p, nullptr);
    std::free(p);

    // An image of 1 GiB of pixels (and as much again for its work buffer)
    // does not fit: the image's usual out-of-memory message, no image.
    CRecordingMessageBox boxes;
    CDib dib;
    EXPECT_FALSE(dib.Create(32768, 32768, 8, nullptr, -1));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
    EXPECT_EQ(dib.m_lpBuf, nullptr);
    EXPECT_EQ(boxes.Count(), 1u);
#else
    GTEST_SKIP() << "only the WebAssembly build has a memory of its own to cap";
#endif
}
