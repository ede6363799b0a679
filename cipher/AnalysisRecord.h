// SPDX-License-Identifier: MIT
// What an analysis found at each position it compared, as the workbench
// keeps it after the analysis: how many positions fall in each class, which
// of them determined the key's rotation, and the pair it compared.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Types.h"

// How many rotation amounts 0..7 turn the byte into the same result: 8 for
// 0x00 and 0xFF, 4 for 0x55 and 0xAA, 2 for the other bytes whose two 4-bit
// halves are equal, 1 for every other byte.
int AmountsThatFit(BYTE nPlain);

// What the analysis found at one position.
enum class MaskFinding : BYTE
{
    Determined, // one amount fits: the entry is the key's rotation
    FitsTwo,    // 0x11, 0x22, ... 0xEE: the entry or the entry + 4
    FitsFour,   // 0x55, 0xAA: every second amount
    FitsAll,    // 0x00, 0xFF: every amount
    Unchanged,  // the key rotated by 0: no amount 1..7 reproduces the byte
    Unrelated,  // the cipher byte is no rotation of the plain byte
};
MaskFinding ClassifyPosition(BYTE nPlain, BYTE nCipher);

// What one analysis found at the positions it compared: the count of each
// finding.
struct AnalysisCounts
{
    std::uint64_t nAnalysed = 0; // positions compared (0: none known)
    std::uint64_t nDetermined = 0;
    std::uint64_t nFitsTwo = 0;
    std::uint64_t nFitsFour = 0;
    std::uint64_t nFitsAll = 0;
    std::uint64_t nUnchanged = 0;
    std::uint64_t nUnrelated = 0;
    // Positions where the analysis found nothing but the mask still holds an
    // entry that an earlier analysis wrote.
    std::uint64_t nKeptFromEarlier = 0;
    // Positions whose cipher byte equals the plain byte, whatever fits there.
    std::uint64_t nEqual = 0;

    // The cipher image equals the plain image wherever compared: nothing was
    // encrypted (a key's rotations by 0 leave only some bytes as they were).
    bool NothingEncrypted() const { return nAnalysed > 0 && nEqual == nAnalysed; }
};

// What one analysis found, kept for a later report instead of the images it
// compared: the count of each finding, and one bit a position telling
// whether the rotation was determined there (an eighth of a byte a pixel).
struct AnalysisRecord : AnalysisCounts
{
    std::vector<std::uint64_t> determined; // bit i % 64 of word i / 64: position i
    // The pair the analysis compared, where it is kept for a known-plaintext
    // key search: the bytes of the plain and cipher images, and the pixel
    // count (the key bits less one) of the workbench then. Empty otherwise.
    std::vector<BYTE> plain;
    std::vector<BYTE> cipher;
    LONG nPixels = 0;
    // The size of the plain image of the pair, kept with the pair.
    LONG nWidth = 0;
    LONG nHeight = 0;
    WORD nBitCount = 0;
    // The files the pair came from; empty where an image was not opened from
    // a file (a cipher image the workbench made, a plain image a break made).
    std::string strPlainFile;
    std::string strCipherFile;

    bool IsDetermined(std::uint64_t nPosition) const;
    // How many of the first nPositions positions were determined: after a
    // break, the bytes of the broken image that are certainly right when its
    // cipher image was made with the analysed pair's key.
    std::uint64_t DeterminedAmongFirst(std::uint64_t nPositions) const;
};

// Records an analysis of the positions that plain, cipher and the mask all
// hold; mask is the rotation mask as the analysis left it.
AnalysisRecord RecordAnalysis(std::span<const BYTE> plain, std::span<const BYTE> cipher,
                              std::span<const BYTE> mask);
