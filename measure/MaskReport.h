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

#include "cipher/AnalysisRecord.h"
#include "platform/core/Types.h"

class CCipherWorkbench;
class CDib;

// What an analysis says of the pair it compared, as both hosts word it.
enum class PairClass
{
    Encrypted,        // a pair the cipher could have made (or no positions compared)
    NothingEncrypted, // the cipher image equals the plain image wherever compared
    NoPair,           // most positions are no rotation: the images are no encrypted pair
};
PairClass ClassifyPair(const AnalysisCounts& counts);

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
