// SPDX-License-Identifier: MIT
// Each pixel command copies an image and works on the copy in one pass; what
// it leaves must be the copy followed by the plain loops over the bytes the
// command processes, for every geometry and in every form of the loops.
#include <algorithm>

#include "core/perf/PlainPaths.h"
#include "core/workbench/WorkbenchTestSupport.h"

namespace
{
struct Geometry
{
    LONG nWidth;
    LONG nHeight;
    WORD nBitCount;
};

// bytes with its first prefix.size() bytes replaced by prefix.
std::vector<BYTE> WithPrefix(const std::vector<BYTE>& bytes, const std::vector<BYTE>& prefix)
{
    std::vector<BYTE> result = bytes;
    std::copy(prefix.begin(), prefix.end(), result.begin());
    return result;
}

std::vector<BYTE> Prefix(const std::vector<BYTE>& bytes, std::size_t n)
{
    return {bytes.begin(), bytes.begin() + static_cast<long>(n)};
}

bool Holds(const BYTE* lpBytes, const std::vector<BYTE>& expected)
{
    return lpBytes != nullptr && std::equal(expected.begin(), expected.end(), lpBytes);
}

// What the four commands must leave, worked out with the plain loops.
struct Expected
{
    std::vector<BYTE> cipher, decrypted, mask, maskImage, broken;
};

Expected PlainCommands(const std::vector<BYTE>& plainBytes, std::vector<BYTE> mask,
                       const std::vector<BYTE>& keyBits, const CCipherKey& key, std::size_t n)
{
    Expected e;
    std::vector<BYTE> part = Prefix(plainBytes, n);
    plain::Encrypt(part, keyBits, key);
    e.cipher = WithPrefix(plainBytes, part);
    plain::Decrypt(part, keyBits, key);
    e.decrypted = WithPrefix(e.cipher, part);
    std::vector<BYTE> maskPart = Prefix(mask, n), imagePart = Prefix(e.cipher, n);
    plain::Derive(Prefix(plainBytes, n), Prefix(e.cipher, n), maskPart, imagePart);
    e.mask = WithPrefix(mask, maskPart);
    e.maskImage = WithPrefix(e.cipher, imagePart);
    e.broken = WithPrefix(e.cipher, plain::Break(Prefix(e.cipher, n), maskPart));
    return e;
}
} // namespace

class WorkbenchPassesTest : public WorkbenchTest
{
};

TEST_F(WorkbenchPassesTest, EachCommandGivesTheCopyAndThePlainLoops)
{
    const unsigned nSeed = TestSeed();
    // Rows with fill bytes; 24 bits (more bytes than pixels) and 4 bits
    // (fewer); a few rows of a width that is no multiple of 4. (The loops
    // on runs long enough to be written around the caches are tested on
    // their own.)
    const Geometry geometries[] = {{301, 299, 8}, {151, 190, 24}, {333, 77, 4}, {255, 3, 8}};
    unsigned nImage = 0;
    for (const Geometry& g : geometries)
    {
        SCOPED_TRACE(::testing::Message() << g.nWidth << "x" << g.nHeight << "x" << g.nBitCount);
        const std::string strPath = WriteBmp("image" + std::to_string(nImage) + ".bmp", g.nWidth,
                                             g.nHeight, g.nBitCount, nSeed + nImage);
        ++nImage;
        // Alpha + Beta = 8: every pixel whose following key bit is 1 keeps
        // its byte, so the analysis also meets positions without an amount.
        m_wb.OpenImage(strPath);
        m_wb.SetKey(3, 5, nSeed & 0xFF);
        const std::vector<BYTE> plainBytes = PixelBytes(m_wb.m_dibPlain);
        std::vector<BYTE> mask = ArrayBytes(m_wb.m_lpMask);
        mask.resize(static_cast<std::size_t>(m_wb.m_nPixels), 0);
        const std::size_t n =
            std::min<std::size_t>(static_cast<std::size_t>(m_wb.m_nPixels), plainBytes.size());
        const Expected e =
            PlainCommands(plainBytes, mask, ArrayBytes(m_wb.m_stream.m_lpKeyBits), m_wb.m_key, n);

        // The same pair analysed again leaves the same mask, so every form
        // starts from the file and must end where the plain loops end.
        for (const SimdLevel nLevel : AvailableLevels())
        {
            SCOPED_TRACE(LevelName(nLevel));
            const CSimdLevelScope scope(nLevel);
            m_wb.OpenImage(strPath);
            m_wb.EncryptImage();
            EXPECT_TRUE(Holds(m_wb.m_dibCipher.m_lpBits, e.cipher));
            m_wb.DecryptImage();
            EXPECT_TRUE(Holds(m_wb.m_dibPlain.m_lpBits, e.decrypted));
            EXPECT_TRUE(Holds(m_wb.m_dibPlain.m_lpBits, plainBytes));
            m_wb.AnalyseImages();
            EXPECT_TRUE(Holds(m_wb.m_lpMask, e.mask));
            EXPECT_TRUE(Holds(m_wb.m_dibMask.m_lpBits, e.maskImage));
            m_wb.BreakImage();
            EXPECT_TRUE(Holds(m_wb.m_dibPlain.m_lpBits, e.broken));
        }
    }
}
