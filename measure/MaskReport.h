// SPDX-License-Identifier: MIT
// What an analysis recovered: how many positions of the rotation mask hold
// an entry, which of them are ambiguous and why, where no amount matched,
// and how much of a broken image equals the true plain image.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CCipherWorkbench;
class CDib;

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

// What an analysis says of the pair it compared, as both hosts word it.
enum class PairClass
{
    Encrypted,        // a pair the cipher could have made (or no positions compared)
    NothingEncrypted, // the cipher image equals the plain image wherever compared
    NoPair,           // most positions are no rotation: the images are no encrypted pair
};
PairClass ClassifyPair(const AnalysisCounts& counts);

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
// The workbench's last analysis, right after it ran, as both hosts keep it:
// the bytes it compared against the mask it left, with that pair itself when
// bKeepPair is set (the window searches the key with it; the command line
// keeps no images). Null when the workbench holds nothing to analyse.
std::shared_ptr<const AnalysisRecord> RecordLastAnalysis(const CCipherWorkbench& workbench,
                                                         bool bKeepPair);
// Whether the workbench still holds the pair a record kept: images of the
// same size, the same pixel count, and the same bytes wherever the analysis
// compared them. False for a record that kept no pair.
bool HoldsAnalysedPair(const CCipherWorkbench& workbench, const AnalysisRecord& record);

// Where the rotation at a pixel byte of the pair held is read from.
enum class RotationSource
{
    None, // nothing tells it
    Mask, // the mask's entry, from an analysis of the pair held
    Key,  // the key held, which made the cipher image here
};
struct RotationReading
{
    RotationSource nSource = RotationSource::None;
    BYTE nRotation = 0; // right rotation, 0..7
};
// The rotation at pixel byte i of the workbench's pair: the mask's entry
// where bMaskOfPairHeld (the mask comes from an analysis of the pair held,
// see HoldsAnalysedPair) and that analysis found an amount there; elsewhere
// the key's, when the workbench made the cipher image with the key held.
RotationReading ReadRotation(const CCipherWorkbench& workbench, bool bMaskOfPairHeld,
                             std::int64_t i);

// The rotation mask's entries beside what the last analysis found.
struct MaskCounts : AnalysisCounts
{
    std::uint64_t nMaskLen = 0; // entries of the rotation mask
    std::uint64_t nEntries = 0; // of them holding an amount 1..7
};

// pRecord is the last analysis's record, or null when none is known.
MaskCounts CountMask(std::span<const BYTE> mask, const AnalysisRecord* pRecord);

struct ReferenceMatch
{
    std::uint64_t nPixels = 0;
    std::uint64_t nEqual = 0;
    std::uint64_t nDetermined = 0; // pixels all of whose bytes the analysis determined
    std::uint64_t nDeterminedEqual = 0;
};

// Compares the broken image with the true plain image pixel by pixel (8 or
// 24 bits per pixel, row fill left out). False, with the reason in strWhy,
// when the two differ in size or bit count or hold fewer than 8 bits a pixel.
bool MatchReference(const CDib& broken, const CDib& reference, const AnalysisRecord* pRecord,
                    ReferenceMatch& match, std::string& strWhy);
