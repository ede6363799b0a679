// SPDX-License-Identifier: MIT
// The load target's work: a file of any bytes loaded into an image that
// already holds one, and what loaded saved, copied, made anew and drawn.
// The tests replay the fuzzer's regression files through the same driver.
#pragma once

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "fuzz/ImageChecks.h"
#include "fuzz/MemoryFile.h"
#include "image/Dib.h"
#include "platform/core/Heap.h"

namespace fuzzdrive
{
// Empty when every promise held, else the first one broken.
inline std::string RunLoad(std::span<const BYTE> data)
{
    CCountingMessageBox boxes;
    CReadingDrawDib drawer;
    const long nHeaps = platform::LiveHeaps();
    const long nBlocks = platform::LiveHeapBlocks();
    {
        // An image that already holds one, which a refused file must leave alone.
        CDib dib;
        if (!dib.Create(7, 3, 4, nullptr, 0x5A))
            return "could not make the first image";
        const std::vector<BYTE> previous = ImageBytes(dib);
        const long nAllocations = platform::AllocationCount();

        CMemoryFile file(data);
        if (!dib.Load(file))
        {
            if (boxes.Count() != 1)
                return "a refused file showed " + std::to_string(boxes.Count()) + " messages";
            if (dib.m_nLastError != DIB_ERR_FORMAT && dib.m_nLastError != DIB_ERR_READ)
                return "a refused file left code " + std::to_string(dib.m_nLastError);
            if (dib.m_nLastError == DIB_ERR_FORMAT && platform::AllocationCount() != nAllocations)
                return "a file was refused only after allocating";
            if (ImageBytes(dib) != previous || !CheckImage(dib).empty())
                return "a refused file changed the previous image";
            return {};
        }
        if (boxes.Count() != 0)
            return "a loaded file showed a message";
        if (std::string strFault = CheckImage(dib); !strFault.empty())
            return "loaded: " + strFault;

        // Saved unchanged, the file is written back byte for byte.
        CMemoryFile saved;
        if (!dib.Save(saved) || saved.Written() != std::vector<BYTE>(data.begin(), data.end()))
            return "a loaded file did not save back identical";

        // A copy is compact, consistent, and loads again as itself.
        CDib copy;
        copy.CopyFrom(dib);
        if (copy.m_lpBuf == nullptr || boxes.Count() != 0)
            return "a loaded image could not be copied";
        if (std::string strFault = CheckImage(copy); !strFault.empty())
            return "copy: " + strFault;
        if (std::memcmp(copy.m_lpBits, dib.m_lpBits, dib.m_nImageBytes) != 0)
            return "the copy's pixels differ";
        CMemoryFile copySaved;
        if (!copy.Save(copySaved))
            return "the copy did not save";
        CDib again;
        CMemoryFile copyFile(copySaved.Written());
        if (!again.Load(copyFile) || ImageBytes(again) != copySaved.Written())
            return "the saved copy did not load as itself";

        // Made anew from its own header and palette, and filled.
        CDib made;
        if (!made.Create(dib.m_lpInfoHeader, dib.m_lpPalette, 0xA5) || !CheckImage(made).empty())
            return "an image could not be made from a loaded header";
        copy.Fill(0x3C);

        for (CDib* pDib : {&dib, &copy, &made})
            if (!pDib->Draw(HDC{nullptr}, 0, 0, 256, 256))
                return "a loaded image did not draw";
        if (!drawer.m_strFault.empty())
            return "drawing: " + drawer.m_strFault;
        if (boxes.Count() != 0)
            return "saving, copying or drawing showed a message";
    }
    if (platform::LiveHeaps() != nHeaps || platform::LiveHeapBlocks() != nBlocks)
        return "heaps or blocks outlived their images";
    return {};
}
} // namespace fuzzdrive
