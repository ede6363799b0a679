// SPDX-License-Identifier: MIT
#include "cipher/AnalysisRecord.h"

#include <algorithm>
#include <array>
#include <bit>

#include "cipher/RotationCipher.h"

namespace
{
// The finding of every pair of bytes, plain byte in the high half of the index.
const std::array<MaskFinding, 65536>& FindingTable()
{
    static const std::array<MaskFinding, 65536> table = []
    {
        std::array<MaskFinding, 65536> t{};
        for (unsigned p = 0; p < 256; ++p)
            for (unsigned c = 0; c < 256; ++c)
                t[p << 8 | c] = ClassifyPosition(static_cast<BYTE>(p), static_cast<BYTE>(c));
        return t;
    }();
    return table;
}
} // namespace

int AmountsThatFit(BYTE nPlain)
{
    int nFits = 1;
    for (BYTE j = 1; j < 8; ++j)
        nFits += RotateByte(nPlain, 0, j) == nPlain ? 1 : 0;
    return nFits;
}

MaskFinding ClassifyPosition(BYTE nPlain, BYTE nCipher)
{
    bool bMatched = false;
    for (BYTE j = 1; j < 8 && !bMatched; ++j)
        bMatched = RotateByte(nPlain, 0, j) == nCipher;
    if (!bMatched)
        return nPlain == nCipher ? MaskFinding::Unchanged : MaskFinding::Unrelated;
    switch (AmountsThatFit(nPlain))
    {
    case 8:
        return MaskFinding::FitsAll;
    case 4:
        return MaskFinding::FitsFour;
    case 2:
        return MaskFinding::FitsTwo;
    default:
        return MaskFinding::Determined;
    }
}

bool AnalysisRecord::IsDetermined(std::uint64_t nPosition) const
{
    return nPosition < nAnalysed && (determined[nPosition / 64] >> (nPosition % 64) & 1u) != 0;
}

std::uint64_t AnalysisRecord::DeterminedAmongFirst(std::uint64_t nPositions) const
{
    const std::uint64_t n = std::min(nPositions, nAnalysed);
    std::uint64_t nCount = 0;
    for (std::uint64_t w = 0; w < n / 64; ++w)
        nCount += static_cast<std::uint64_t>(std::popcount(determined[w]));
    if (n % 64 != 0)
        nCount += static_cast<std::uint64_t>(
            std::popcount(determined[n / 64] & ((std::uint64_t{1} << (n % 64)) - 1)));
    return nCount;
}

AnalysisRecord RecordAnalysis(std::span<const BYTE> plain, std::span<const BYTE> cipher,
                              std::span<const BYTE> mask)
{
    const std::array<MaskFinding, 65536>& table = FindingTable();
    const std::size_t n = std::min({plain.size(), cipher.size(), mask.size()});
    AnalysisRecord record;
    record.nAnalysed = n;
    record.determined.assign((n + 63) / 64, 0);
    std::uint64_t nCounts[6] = {};
    for (std::size_t i = 0; i < n; ++i)
    {
        const MaskFinding finding = table[std::size_t{plain[i]} << 8 | cipher[i]];
        ++nCounts[static_cast<std::size_t>(finding)];
        record.nEqual += plain[i] == cipher[i] ? 1 : 0;
        if (finding == MaskFinding::Determined)
            record.determined[i / 64] |= std::uint64_t{1} << (i % 64);
        else if (finding == MaskFinding::Unchanged || finding == MaskFinding::Unrelated)
            record.nKeptFromEarlier += mask[i] != 0 ? 1 : 0;
    }
    record.nDetermined = nCounts[static_cast<std::size_t>(MaskFinding::Determined)];
    record.nFitsTwo = nCounts[static_cast<std::size_t>(MaskFinding::FitsTwo)];
    record.nFitsFour = nCounts[static_cast<std::size_t>(MaskFinding::FitsFour)];
    record.nFitsAll = nCounts[static_cast<std::size_t>(MaskFinding::FitsAll)];
    record.nUnchanged = nCounts[static_cast<std::size_t>(MaskFinding::Unchanged)];
    record.nUnrelated = nCounts[static_cast<std::size_t>(MaskFinding::Unrelated)];
    return record;
}
