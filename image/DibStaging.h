// SPDX-License-Identifier: MIT
// The buffers of a file being loaded, before the image takes them: a failed
// load frees them and keeps the previous image.
#pragma once

#include "platform/core/Heap.h"
#include "platform/core/Types.h"

struct StagedBuffers
{
    HANDLE hHeap;
    LPBYTE lpBuf = nullptr;    // becomes m_lpBuf
    LPBYTE lpStream = nullptr; // becomes code_stream
    LPBYTE lpInput = nullptr;  // the compressed file, when it is decoded into lpBuf

    explicit StagedBuffers(HANDLE heap) : hHeap(heap) {}
    ~StagedBuffers()
    {
        for (LPBYTE lp : {lpBuf, lpStream, lpInput})
            if (lp != nullptr)
                HeapFree(hHeap, 0, lp);
    }
    StagedBuffers(const StagedBuffers&) = delete;
    StagedBuffers& operator=(const StagedBuffers&) = delete;
};
