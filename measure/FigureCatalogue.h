// SPDX-License-Identifier: MIT
// The figures that the analysis report and the metrics give, in one table:
// each figure's id (the name a CSV file gives it), its place in the order
// the hosts show them, and its name and meaning in English as vorn-cli
// prints them and in Chinese as the window shows them. A host shows the
// figures it has, in this order, and words them from here.
#pragma once

#include <array>
#include <cstddef>

#include "cipher/KeyText.h"
#include "measure/MaskReport.h"

// In the order the hosts show them: what the attack recovered, then the
// statistics of the cipher.
enum class Figure
{
    WithEntry,  // mask positions holding an amount
    Determined, // the analysis's classes of the positions it compared ...
    FitsTwo,
    FitsFour,
    FitsAll,
    RotatedBy0,
    NotARotation,
    KeptFromEarlier, // ... and the entries an earlier analysis left
    BrokenRight,     // bytes of the broken image that are certainly right
    EqualPixels,     // the plain image against a reference
    EqualDetermined,
    Entropy,
    LocalEntropy,
    ChiSquare,
    CorrelationH,
    CorrelationV,
    CorrelationD,
    Npcr,
    Uaci,
};
inline constexpr std::size_t kFigureCount = static_cast<std::size_t>(Figure::Uaci) + 1;

struct FigureWords
{
    const char* pszName;
    // What it means; null where the next figure's meaning covers it too. A
    // meaning that ends in a colon or "below" is followed by a number the
    // host works out.
    const char* pszMeaning;
};

struct FigureEntry
{
    Figure nFigure;
    const char* pszId; // as CSV files name it
    bool bAttack;      // a figure of the attack (else of the cipher)
    FigureWords english;
    FigureWords chinese;
};

// One entry a figure, in the order of Figure.
inline constexpr std::array<FigureEntry, kFigureCount> kFigureCatalogue = {{
    {Figure::WithEntry,
     "with_entry",
     true,
     {"positions with an entry",
      "the mask holds a right rotation 1..7 there, found by an analysis"},
     {"有掩模项的位置", "掩模在此有 1 到 7 位的右旋量，由一次分析得出"}},
    {Figure::Determined,
     "determined",
     true,
     {"determined", "one amount fits the plain byte: the entry is the key's own rotation"},
     {"已确定", "只有一个旋转量与明文字节相符：掩模项就是密钥的旋转量"}},
    {Figure::FitsTwo,
     "ambiguous_2",
     true,
     {"ambiguous, 2 amounts fit",
      "plain byte 0x11, 0x22 ... 0xEE: the entry j and j + 4 give the same byte"},
     {"不确定：2 个旋转量相符", "明文字节 0x11、0x22 … 0xEE：旋转 j 与 j + 4 位得到同一字节"}},
    {Figure::FitsFour,
     "ambiguous_4",
     true,
     {"ambiguous, 4 amounts fit",
      "plain byte 0x55 or 0xAA: every second amount gives the same byte"},
     {"不确定：4 个旋转量相符", "明文字节 0x55 或 0xAA：每隔一个旋转量都得到同一字节"}},
    {Figure::FitsAll,
     "ambiguous_8",
     true,
     {"ambiguous, all 8 amounts fit", "plain byte 0x00 or 0xFF: every rotation leaves it as it is"},
     {"不确定：8 个旋转量都相符", "明文字节 0x00 或 0xFF：任何旋转都不改变它"}},
    {Figure::RotatedBy0,
     "rotated_by_0",
     true,
     {"no entry: the byte came out unchanged",
      "the key rotated by 0 (Alpha + Beta = 8, next key bit 1): no amount 1..7 gives it back"},
     {"旋转了 0 位", "Alpha + Beta = 8 且下一密钥位为 1：1 到 7 位都还原不出，掩模无项"}},
    {Figure::NotARotation,
     "not_a_rotation",
     true,
     {"no entry: not a rotation",
      "the cipher byte is no rotation of the plain byte (not an encrypted pair)"},
     {"不是旋转", "密图字节不是明文字节的旋转（不是加密前后的一对）"}},
    {Figure::KeptFromEarlier,
     "kept_from_before",
     true,
     {"entries kept from before", "nothing matched this time; an earlier analysis's entry stays"},
     {"保留的旧掩模项", "这次没有相符的旋转量，之前一次分析写下的掩模项还在"}},
    {Figure::BrokenRight,
     "broken_right",
     true,
     {"broken image certainly right",
      "bytes where the mask is determined (when the cipher image was made with the same key)"},
     {"破解图象确定正确", "掩模已确定之处的字节（密图用同一密钥加密时）"}},
    {Figure::EqualPixels,
     "equal_pixels",
     true,
     {"pixels equal to the reference", "of all pixels, fill bytes left out"},
     {"与参照图相同的像素", "全部像素中，不计行尾的填充字节"}},
    {Figure::EqualDetermined,
     "equal_determined_pixels",
     true,
     {"equal among determined pixels",
      "where the analysis determined the rotation: all, under the analysis's key"},
     {"已确定像素中相同的", "分析确定了旋转量之处：用分析的密钥时全部相同"}},
    {Figure::Entropy,
     "entropy",
     false,
     {"entropy (bits per pixel)",
      "Shannon entropy of the histogram; 8 is the most that 256 levels allow"},
     {"熵（比特/像素）", "直方图的香农熵；256 级灰度最多为 8"}},
    {Figure::LocalEntropy,
     "local_entropy",
     false,
     {"local entropy (30 x 1936 px)",
      "mean entropy of 30 blocks of 44 x 44 pixels at fixed random places; random bytes:"},
     {"局部熵（30 × 1936 像素）", "固定随机位置上 30 块 44 × 44 像素的平均熵；随机字节为"}},
    {Figure::ChiSquare,
     "chi_square",
     false,
     {"chi-square (255 degrees)",
      "distance of the histogram from a flat one; flat at the 0.05 level below"},
     {"卡方（255 自由度）", "直方图与平坦直方图的距离；在 0.05 水平上平坦，若小于"}},
    {Figure::CorrelationH,
     "correlation_horizontal",
     false,
     {"correlation, horizontal", "Pearson's r of each pixel and its neighbour right; near 1 in "
                                 "photos, near 0 in good ciphers"},
     {"相邻相关系数：水平", nullptr}},
    {Figure::CorrelationV,
     "correlation_vertical",
     false,
     {"correlation, vertical", "Pearson's r of each pixel and its neighbour below; near 1 in "
                               "photos, near 0 in good ciphers"},
     {"相邻相关系数：垂直", nullptr}},
    {Figure::CorrelationD,
     "correlation_diagonal",
     false,
     {"correlation, diagonal", "Pearson's r of each pixel and its neighbour below right; near 1 in "
                               "photos, near 0 in good ciphers"},
     {"相邻相关系数：对角", "像素与右、下、右下邻点的相关系数；照片近 1，好密图近 0"}},
    {Figure::Npcr,
     "npcr",
     false,
     {"NPCR",
      "share of pixels that differ between the two; a good cipher changes 99.61 % on average"},
     {"NPCR", "原图改一个像素，两幅密图不同像素的比例；好密码约 99.61 %"}},
    {Figure::Uaci,
     "uaci",
     false,
     {"UACI",
      "mean difference of their levels as a share of 255; a good cipher gives 33.46 % on average"},
     {"UACI", "两幅密图灰度差的平均占 255 的比例；好密码约 33.46 %"}},
}};

static_assert(
    []
    {
        for (std::size_t i = 0; i < kFigureCount; ++i)
            if (kFigureCatalogue[i].nFigure != static_cast<Figure>(i))
                return false;
        return true;
    }(),
    "the catalogue lists the figures in their order");

constexpr const FigureEntry& FigureEntryOf(Figure nFigure)
{
    return kFigureCatalogue[static_cast<std::size_t>(nFigure)];
}

// A figure's name and meaning in a language. The meanings of the counts of
// an analysis depend on the pair it compared: where nothing was encrypted or
// the images are no pair, the key does not explain them.
constexpr FigureWords FigureText(Figure nFigure, KeyLanguage nLanguage,
                                 PairClass nPair = PairClass::Encrypted)
{
    const FigureEntry& entry = FigureEntryOf(nFigure);
    const bool bChinese = nLanguage == KeyLanguage::Chinese;
    FigureWords words = bChinese ? entry.chinese : entry.english;
    if (nFigure == Figure::Determined && nPair == PairClass::NothingEncrypted && bChinese)
        words.pszMeaning = "什么也没有加密：没有位置能确定旋转量";
    else if (nFigure == Figure::Determined && nPair == PairClass::NoPair)
        words.pszMeaning = bChinese ? "只有一个旋转量相符，但这不是一对：只是巧合"
                                    : "one amount fits the plain byte: by chance, for this is no "
                                      "pair";
    else if (nFigure == Figure::RotatedBy0 && nPair == PairClass::NothingEncrypted)
        words.pszMeaning = bChinese ? "什么也没有加密：1 到 7 位都还原不出，掩模无项"
                                    : "nothing was encrypted: no amount 1..7 gives the byte back";
    else if (nFigure == Figure::RotatedBy0 && nPair == PairClass::NoPair)
        words.pszMeaning = bChinese ? "密图字节碰巧与明文字节相同：掩模无项"
                                    : "the bytes are equal by chance, for this is no pair: no "
                                      "amount 1..7 gives it back";
    return words;
}

// Why the cipher fails NPCR and UACI: it has no diffusion. The English text
// spans two lines.
constexpr const char* NoDiffusionText(KeyLanguage nLanguage)
{
    return nLanguage == KeyLanguage::Chinese
               ? "原因：每次旋转只动本字节，密码没有扩散"
               : "why: a rotation moves the bits of its own byte only, so one changed pixel "
                 "changes\none cipher byte: the cipher has no diffusion";
}
