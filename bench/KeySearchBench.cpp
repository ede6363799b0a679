// SPDX-License-Identifier: MIT
// The key searches beside what decrypting with the key in hand costs: its
// key stream generated and the image decrypted once. The searches try all
// 25,088 keys; their targets are times a user waits for.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchImages.h"
#include "bench/BenchTable.h"
#include "cipher/OwningChaosStream.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/KeySearch.h"
#include "tests/support/NaturalPicture.h"

namespace bench
{
namespace
{
constexpr CCipherKey kKey = {3, 6, 151};

// A natural-looking picture of nSide x nSide and its encryption, with the
// key stream and a buffer to decrypt into.
struct Pair
{
    LONG nPixels = 0;
    CDib plain;
    CDib cipher;
    OwningChaosStream stream;
    std::vector<BYTE> decrypted;

    void Generate(ChaosArithmetic nArithmetic) { stream.Generate(kKey.x0, nArithmetic, nPixels); }

    Pair(int nSide, ChaosArithmetic nArithmetic)
        : nPixels(static_cast<LONG>(nSide) * nSide), stream(kKey.x0, nArithmetic, nPixels),
          decrypted(static_cast<std::size_t>(nPixels))
    {
        if (!plain.Create(nSide, nSide, 8, nullptr, 0) || !stream.Holds())
            std::exit(1);
        for (int y = 0; y < nSide; ++y)
            for (int x = 0; x < nSide; ++x)
                plain.m_lpBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(nSide) +
                               static_cast<std::size_t>(x)] =
                    static_cast<BYTE>(NaturalLevel(x, y, nSide, nSide, 0));
        cipher.CopyFrom(plain);
        EncryptPixels(cipher.m_lpBits, nPixels, stream.m_lpKeyBits, kKey);
    }
};

Pair& PairFor(int nSide, ChaosArithmetic nArithmetic)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Pair>> pairs;
    auto& pPair = pairs[{nSide, nArithmetic}];
    if (!pPair)
        pPair = std::make_unique<Pair>(nSide, nArithmetic);
    return *pPair;
}

// Decrypting with the key in hand: its key stream, then one pass.
Operation DecryptWithKey(int nSide, ChaosArithmetic nArithmetic)
{
    return {[=] { PairFor(nSide, nArithmetic); },
            [=]
            {
                Pair& p = PairFor(nSide, nArithmetic);
                p.Generate(nArithmetic);
                DecryptPixelsTo(p.cipher.m_lpBits, p.decrypted.data(), p.nPixels,
                                p.stream.m_lpKeyBits, kKey);
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

Operation KnownPlain(int nSide, ChaosArithmetic nArithmetic)
{
    return {[=] { PairFor(nSide, nArithmetic); },
            [=]
            {
                Pair& p = PairFor(nSide, nArithmetic);
                const KnownPlainResult r = SearchKeyKnownPlain(p.plain, p.cipher);
                if (r.nKeys != 1)
                    std::exit(1);
                benchmark::DoNotOptimize(r.nKeys);
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

Operation CipherOnly(int nSide, ChaosArithmetic nArithmetic)
{
    return {[=] { PairFor(nSide, nArithmetic); },
            [=]
            {
                const CipherOnlyResult r = SearchKeyCipherOnly(PairFor(nSide, nArithmetic).cipher);
                if (!r.StandsOut())
                    std::exit(1);
                benchmark::DoNotOptimize(r.dMedian);
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

std::string Name(const char* pszWhat, int nSide, ChaosArithmetic nArithmetic)
{
    return std::string(pszWhat) + "/" + (nArithmetic == Fixed8 ? "Fixed8/" : "Ieee/") +
           SideName(nSide);
}

const bool g_bRegistered = []
{
    struct Case
    {
        const char* pszSearch;
        int nSide;
        ChaosArithmetic nArithmetic;
        double dMaxMilliseconds;
    };
    const Case kCases[] = {
        {"KeySearchKnownPlain", 256, Ieee, 10},
        {"KeySearchKnownPlain", 2048, Ieee, 10},
        {"KeySearchKnownPlain", kLargeSide, Ieee, 10},
        {"KeySearchKnownPlain", kLargeSide, Fixed8, 10},
        {"KeySearchCipherOnly", 512, Ieee, 100},
        {"KeySearchCipherOnly", 512, Fixed8, 100},
        {"KeySearchCipherOnly", kLargeSide, Ieee, 1000},
    };
    std::map<std::string, bool> references;
    for (const Case& c : kCases)
    {
        const std::string strReference = Name("DecryptWithKey", c.nSide, c.nArithmetic);
        if (!references[strReference])
            AddOperation(strReference, DecryptWithKey(c.nSide, c.nArithmetic));
        references[strReference] = true;
        const std::string strFigure = Name(c.pszSearch, c.nSide, c.nArithmetic);
        const bool bKnown = std::string(c.pszSearch) == "KeySearchKnownPlain";
        AddOperation(strFigure, bKnown ? KnownPlain(c.nSide, c.nArithmetic)
                                       : CipherOnly(c.nSide, c.nArithmetic));
        AddTimedRow(strFigure, strReference, c.dMaxMilliseconds);
    }
    return true;
}();
} // namespace
} // namespace bench
