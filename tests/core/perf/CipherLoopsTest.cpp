// SPDX-License-Identifier: MIT
// The fast cipher and analysis loops against the plain ones, in every form
// this processor runs, on random bytes of odd lengths and misaligned starts.
#include <cstring>

#include "core/perf/PlainPaths.h"

namespace
{
constexpr BYTE kGuard = 0xC3; // the bytes around every output, which must stay

// nBytes at an offset from a guarded start, so that starts of every
// alignment are tried and a write outside shows.
struct Guarded
{
    std::vector<BYTE> buffer;
    std::size_t nOffset;
    std::size_t nBytes;

    Guarded(const std::vector<BYTE>& bytes, std::size_t offset)
        : buffer(bytes.size() + offset + 64, kGuard), nOffset(offset), nBytes(bytes.size())
    {
        std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<long>(offset));
    }
    LPBYTE Data() { return buffer.data() + nOffset; }
    std::vector<BYTE> Bytes() const
    {
        return {buffer.begin() + static_cast<long>(nOffset),
                buffer.begin() + static_cast<long>(nOffset + nBytes)};
    }
    bool GuardsIntact() const
    {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            if ((i < nOffset || i >= nOffset + nBytes) && buffer[i] != kGuard)
                return false;
        return true;
    }
};

// The long run only needs to reach the loops that write around the caches.
bool IsLong(std::size_t nLength)
{
    return nLength > (std::size_t{1} << 20);
}

std::vector<std::size_t> OffsetsFor(std::size_t nLength)
{
    if (IsLong(nLength))
        return {5};
    return {0, 1, 3, 17};
}

// Keys: ordinary ones, one whose sum is 8, and one outside 1 to 7 (the loops
// take every amount mod 8, as the plain rules do).
std::vector<CCipherKey> KeysFor(std::mt19937& engine, std::size_t nLength)
{
    if (IsLong(nLength))
        return {{3, 5, 0}};
    return {{3, 5, 0},
            {9, 200, 0},
            {static_cast<BYTE>(1 + engine() % 7), static_cast<BYTE>(1 + engine() % 7), 0}};
}

// Key bits as the stream makes them (0 or 1), or any bytes at all.
std::vector<BYTE> KeyBitsFor(std::mt19937& engine, std::size_t nLength, bool bAnyBytes)
{
    std::vector<BYTE> bits = RandomBytes(engine, nLength + 1);
    if (!bAnyBytes)
        for (BYTE& b : bits)
            b &= 1;
    return bits;
}
} // namespace

TEST(CipherLoops, EncryptionAndDecryptionGiveThePlainLoopsBytes)
{
    std::mt19937 engine(TestSeed());
    for (const std::size_t nLength : OddLengths())
        for (const bool bAnyBytes : {false, true})
        {
            if (bAnyBytes && IsLong(nLength))
                continue;
            const auto n = static_cast<LONG>(nLength);
            const std::vector<BYTE> bytes = RandomBytes(engine, nLength);
            const std::vector<BYTE> keyBits = KeyBitsFor(engine, nLength, bAnyBytes);
            for (const CCipherKey& key : KeysFor(engine, nLength))
            {
                std::vector<BYTE> encrypted = bytes, decrypted = bytes;
                plain::Encrypt(encrypted, keyBits, key);
                plain::Decrypt(decrypted, keyBits, key);
                for (const SimdLevel nLevel : AvailableLevels())
                    for (const std::size_t nOffset : OffsetsFor(nLength))
                    {
                        SCOPED_TRACE(::testing::Message()
                                     << LevelName(nLevel) << " length " << nLength << " offset "
                                     << nOffset << " key " << int(key.Alpha) << "," << int(key.Beta)
                                     << (bAnyBytes ? " any key bits" : ""));
                        const CSimdLevelScope scope(nLevel);
                        Guarded inPlace(bytes, nOffset);
                        EncryptPixels(inPlace.Data(), n, keyBits.data(), key);
                        EXPECT_TRUE(inPlace.Bytes() == encrypted);
                        EXPECT_TRUE(inPlace.GuardsIntact());
                        // Decryption undoes encryption where the key bits are 0 or 1.
                        DecryptPixels(inPlace.Data(), n, keyBits.data(), key);
                        if (!bAnyBytes)
                        {
                            EXPECT_TRUE(inPlace.Bytes() == bytes);
                        }

                        Guarded source(bytes, 0), target(std::vector<BYTE>(nLength, 0), nOffset);
                        EncryptPixelsTo(source.Data(), target.Data(), n, keyBits.data(), key);
                        EXPECT_TRUE(target.Bytes() == encrypted);
                        DecryptPixelsTo(source.Data(), target.Data(), n, keyBits.data(), key);
                        EXPECT_TRUE(target.Bytes() == decrypted);
                        EXPECT_TRUE(target.GuardsIntact());
                        EXPECT_TRUE(source.Bytes() == bytes) << "the source is only read";
                    }
            }
        }
}

TEST(CipherLoops, AnalysisAndBreakGiveThePlainLoopsBytes)
{
    std::mt19937 engine(TestSeed());
    // Bytes that match several amounts, or every one.
    const BYTE equalHalves[] = {0x00, 0x11, 0x55, 0xAA, 0xFF, 0x77};
    for (const std::size_t nLength : OddLengths())
    {
        // Cipher bytes: a rotation of the plain byte by 0 to 7, or anything.
        std::vector<BYTE> plainBytes = RandomBytes(engine, nLength);
        std::vector<BYTE> cipherBytes(nLength);
        for (std::size_t i = 0; i < nLength; ++i)
        {
            const unsigned nKind = engine() % 16;
            if (nKind == 0)
                plainBytes[i] = equalHalves[engine() % 6];
            cipherBytes[i] = nKind == 1
                                 ? static_cast<BYTE>(engine())
                                 : RotateByte(plainBytes[i], 0, static_cast<BYTE>(engine() % 8));
        }
        const std::vector<BYTE> oldMask = RandomBytes(engine, nLength);
        const std::vector<BYTE> oldImage = RandomBytes(engine, nLength);
        std::vector<BYTE> expectedMask = oldMask, expectedImage = oldImage;
        plain::Derive(plainBytes, cipherBytes, expectedMask, expectedImage);
        std::vector<BYTE> expectedOverMask = oldMask, expectedOverImage = cipherBytes;
        plain::Derive(plainBytes, cipherBytes, expectedOverMask, expectedOverImage);
        const std::vector<BYTE> expectedBroken = plain::Break(cipherBytes, oldMask);

        const auto n = static_cast<LONG>(nLength);
        for (const SimdLevel nLevel : AvailableLevels())
            for (const std::size_t nOffset : OffsetsFor(nLength))
            {
                SCOPED_TRACE(::testing::Message() << LevelName(nLevel) << " length " << nLength
                                                  << " offset " << nOffset);
                const CSimdLevelScope scope(nLevel);
                // The mask and the mask image at different offsets from a cache line.
                Guarded mask(oldMask, nOffset), image(oldImage, nOffset + 7);
                DeriveRotationMask(plainBytes.data(), cipherBytes.data(), n, mask.Data(),
                                   image.Data());
                EXPECT_TRUE(mask.Bytes() == expectedMask);
                EXPECT_TRUE(image.Bytes() == expectedImage);
                EXPECT_TRUE(mask.GuardsIntact() && image.GuardsIntact());

                // Over a mask image that is a copy of the cipher bytes.
                Guarded overMask(oldMask, nOffset), overImage(oldImage, nOffset + 7);
                DeriveRotationMaskOverCipher(plainBytes.data(), cipherBytes.data(), n,
                                             overMask.Data(), overImage.Data());
                EXPECT_TRUE(overMask.Bytes() == expectedOverMask);
                EXPECT_TRUE(overImage.Bytes() == expectedOverImage);
                EXPECT_TRUE(overMask.GuardsIntact() && overImage.GuardsIntact());

                // Breaking with any mask bytes: only their low 3 bits count.
                Guarded broken(std::vector<BYTE>(nLength, 0), nOffset);
                BreakWithMask(cipherBytes.data(), oldMask.data(), n, broken.Data());
                EXPECT_TRUE(broken.Bytes() == expectedBroken);
                EXPECT_TRUE(broken.GuardsIntact());
            }
    }
}
