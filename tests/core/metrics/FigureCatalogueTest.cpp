// SPDX-License-Identifier: MIT
// The catalogue of figures: every figure is named in both languages under an
// id of its own, and the pair's class rewords only the counts it concerns.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "measure/FigureCatalogue.h"

TEST(FigureCatalogueTest, EveryFigureIsNamedInBothLanguagesUnderItsOwnId)
{
    std::set<std::string> ids;
    for (const FigureEntry& entry : kFigureCatalogue)
    {
        SCOPED_TRACE(entry.pszId);
        EXPECT_TRUE(ids.insert(entry.pszId).second) << "ids are unique";
        for (const KeyLanguage nLanguage : {KeyLanguage::English, KeyLanguage::Chinese})
        {
            const FigureWords words = FigureText(entry.nFigure, nLanguage);
            ASSERT_NE(words.pszName, nullptr);
            EXPECT_NE(std::string(words.pszName), "");
            // Only a correlation leaves its meaning to the next one's.
            const bool bShared =
                nLanguage == KeyLanguage::Chinese &&
                (entry.nFigure == Figure::CorrelationH || entry.nFigure == Figure::CorrelationV);
            EXPECT_EQ(words.pszMeaning == nullptr, bShared);
        }
        // The attack's figures come first.
        EXPECT_EQ(entry.bAttack, entry.nFigure < Figure::Entropy);
    }
}

TEST(FigureCatalogueTest, ThePairRewordsOnlyTheCountsTheKeyCannotExplain)
{
    struct Case
    {
        Figure nFigure;
        KeyLanguage nLanguage;
        PairClass nPair;
        bool bReworded;
    };
    const Case cases[] = {
        {Figure::Determined, KeyLanguage::Chinese, PairClass::NothingEncrypted, true},
        {Figure::Determined, KeyLanguage::English, PairClass::NothingEncrypted, false},
        {Figure::Determined, KeyLanguage::English, PairClass::NoPair, true},
        {Figure::RotatedBy0, KeyLanguage::English, PairClass::NothingEncrypted, true},
        {Figure::RotatedBy0, KeyLanguage::Chinese, PairClass::NoPair, true},
        {Figure::FitsTwo, KeyLanguage::Chinese, PairClass::NoPair, false},
        {Figure::Entropy, KeyLanguage::English, PairClass::NoPair, false},
    };
    for (const Case& c : cases)
    {
        const std::string strUsual = FigureText(c.nFigure, c.nLanguage).pszMeaning;
        const std::string strForPair = FigureText(c.nFigure, c.nLanguage, c.nPair).pszMeaning;
        EXPECT_EQ(strForPair != strUsual, c.bReworded) << FigureEntryOf(c.nFigure).pszId;
    }
}
