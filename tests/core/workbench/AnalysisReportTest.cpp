// SPDX-License-Identifier: MIT
// The report measured once from the workbench: which of its parts it could
// measure, and the same numbers the single measures give.
#include "measure/AnalysisReport.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "measure/GreyImage.h"

TEST_F(WorkbenchTest, TheReportSaysWhichPartsItCouldMeasure)
{
    struct Case
    {
        int nBitCount; // 0: nothing open
        bool bCipherFigures;
        AnalysisReport::Cipher nCipher;
    };
    const Case cases[] = {
        {0, true, AnalysisReport::Cipher::NoImages},
        {4, true, AnalysisReport::Cipher::NotGrey},
        {8, false, AnalysisReport::Cipher::NotMeasured},
        {8, true, AnalysisReport::Cipher::Measured},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBitCount);
        if (c.nBitCount != 0)
        {
            OpenNoise(9, 4, c.nBitCount, 5);
            m_wb.EncryptImage();
        }
        const AnalysisReport report = MeasureAnalysisReport(m_wb, nullptr, false, c.bCipherFigures);
        EXPECT_EQ(report.nCipher, c.nCipher);
        EXPECT_EQ(report.pAnalysis, nullptr);
        EXPECT_EQ(report.mask.nAnalysed, 0u);
        EXPECT_FALSE(report.nBrokenRight);
        if (c.nCipher == AnalysisReport::Cipher::NotGrey)
        {
            EXPECT_EQ(report.nBitCount, 4);
        }
    }
}

TEST_F(WorkbenchTest, TheReportHoldsTheNumbersOfTheSingleMeasures)
{
    m_wb.SetKey(3, 6, 151);
    OpenNoise(24, 16, 8, 7);
    m_wb.EncryptImage();
    m_wb.AnalyseImages();
    const auto pRecord = RecordLastAnalysis(m_wb, true);
    ASSERT_NE(pRecord, nullptr);
    m_wb.BreakImage();

    const AnalysisReport report = MeasureAnalysisReport(m_wb, pRecord, true);
    ASSERT_EQ(report.nCipher, AnalysisReport::Cipher::Measured);
    EXPECT_EQ(report.pAnalysis, pRecord);
    EXPECT_EQ(report.bPairHeld, HoldsAnalysedPair(m_wb, *pRecord));
    ASSERT_TRUE(report.nBrokenRight);
    EXPECT_EQ(*report.nBrokenRight,
              pRecord->DeterminedAmongFirst(static_cast<std::uint64_t>(m_wb.BreakBytes())));
    EXPECT_EQ(report.nBrokenWhole, static_cast<std::uint64_t>(m_wb.m_dibPlain.m_nImageBytes));
    const MaskCounts mask = CountMask(m_wb.GetRotationMask(), pRecord.get());
    EXPECT_EQ(report.mask.nEntries, mask.nEntries);
    EXPECT_EQ(report.mask.nDetermined, pRecord->nDetermined);

    EXPECT_EQ(report.key.key.Alpha, 3);
    EXPECT_EQ(report.nWidth, 24);
    for (const auto& [pDib, pFigures] : {std::pair{&m_wb.m_dibPlain, &report.cipher.plain},
                                         std::pair{&m_wb.m_dibCipher, &report.cipher.cipher}})
    {
        GreyImage image;
        std::string strWhy;
        ASSERT_TRUE(GreyImageFromDib(*pDib, image, strWhy));
        const ImageFigures expected = MeasureImage(image);
        ASSERT_TRUE(pFigures->has_value());
        EXPECT_EQ((*pFigures)->histogram, expected.histogram);
        EXPECT_EQ((*pFigures)->dEntropy, expected.dEntropy);
        EXPECT_EQ((*pFigures)->correlation[2], expected.correlation[2]);
    }
    const auto change = MeasureOnePixelChange(m_wb.m_dibPlain, m_wb.GetKey(), m_wb.GetArithmetic());
    ASSERT_TRUE(change && report.cipher.change);
    EXPECT_EQ(report.cipher.change->measures.nDiffering, change->measures.nDiffering);
    EXPECT_EQ(report.cipher.change->measures.dUaci, change->measures.dUaci);
}
