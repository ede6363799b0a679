// SPDX-License-Identifier: MIT
#include "ui/ReportFile.h"

#include <algorithm>
#include <filesystem>

#include "figure/CanvasDib.h"
#include "image/Dib.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SaveFile.h"
#include "platform/core/Utf8Path.h"
#include "ui/ReportMemo.h"
#include "ui/ReportMetrics.h"

namespace
{
constexpr std::array<const char*, kReportImages> kImageSuffixes = {"-plain.png", "-cipher.png",
                                                                   "-mask.png", "-broken.png"};
constexpr std::array<const char*, kReportHistograms> kHistogramSuffixes = {"-histogram-plain.png",
                                                                           "-histogram-cipher.png"};

// The reason is the system's, in the user's language.
std::string CannotCreateText(const std::string& strPath, const CFileException& error)
{
    return "无法创建文件“" + strPath + "”：" + platform::FileErrorText(error);
}

// Paths are UTF-8 here; the system's narrow encoding (Windows' code page)
// would garble a folder named in Chinese.
std::filesystem::path PathOf(const std::string& strPath)
{
    return platform::PathOfUtf8(strPath);
}

// Writes text through the atomic save; false with the message in strWhy.
bool SaveText(const std::string& strPath, const std::string& strText, std::string& strWhy)
{
    CFileException error;
    switch (platform::SaveBytes(
        strPath, {reinterpret_cast<const BYTE*>(strText.data()), strText.size()}, error))
    {
    case platform::SaveOutcome::Saved:
        return true;
    case platform::SaveOutcome::NotOpened:
        strWhy = CannotCreateText(strPath, error);
        return false;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    strWhy = "写入文件“" + strPath + "”时发生错误！";
    return false;
}
} // namespace

bool IsPlainTextReport(const std::string& strPath)
{
    std::string strExtension = platform::Utf8OfPath(PathOf(strPath).extension());
    std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                   [](char c)
                   { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return strExtension == ".txt";
}

std::string ReportSavedText(const std::string& strPath)
{
    const std::filesystem::path path = PathOf(strPath);
    return "报告已保存为“" + strPath + "”，它的图片在同一文件夹“" +
           platform::Utf8OfPath(path.parent_path()) + "”中。";
}

ReportPictureFiles ReportPictureNames(const std::string& strPath,
                                      const std::array<CDib*, kReportImages>& images,
                                      const std::array<CDib, kReportHistograms>& histograms)
{
    const std::string strStem = platform::Utf8OfPath(PathOf(strPath).stem());
    ReportPictureFiles names;
    for (int i = 0; i < kReportImages; ++i)
        if (images[i] != nullptr && images[i]->m_lpBuf != nullptr)
            names.images[i] = strStem + kImageSuffixes[i];
    for (int i = 0; i < kReportHistograms; ++i)
        if (histograms[i].m_lpBuf != nullptr)
            names.histograms[i] = strStem + kHistogramSuffixes[i];
    return names;
}

bool SaveReport(const std::string& strPath, CCipherWorkbench& workbench, const CReportMemo& memo,
                const ReportFigures& figures, const std::string& strFound,
                std::array<CDib, kReportHistograms>& histograms, std::string& strWhy)
{
    strWhy.clear();
    const std::array<CDib*, kReportImages> images = ShownImages(workbench, memo);
    const ReportPictureFiles names = ReportPictureNames(strPath, images, histograms);
    const std::string strFolder = platform::Utf8OfPath(PathOf(strPath).parent_path());
    // The pictures first, so that a report never names a picture that is not there.
    auto savePicture = [&](CDib& dib, const std::string& strName)
    {
        if (strName.empty())
            return true;
        const std::string strFile = platform::JoinPath(strFolder, strName);
        CMessageBoxCapture boxes;
        const BOOL bSaved = dib.Save(strFile);
        // A failed write has its own message; a file that cannot be made has none.
        if (!bSaved && boxes.Boxes().empty())
            strWhy = CannotCreateText(strFile, platform::LastOpenFailure());
        boxes.PassOn();
        return bSaved != FALSE;
    };
    for (int i = 0; i < kReportImages; ++i)
        if (images[i] != nullptr && !savePicture(*images[i], names.images[i]))
            return false;
    for (int i = 0; i < kReportHistograms; ++i)
        if (!savePicture(histograms[i], names.histograms[i]))
            return false;

    // The figure names the pictures of the pair it measures: the plain
    // image is the broken one after a break.
    const std::string strStem = platform::Utf8OfPath(PathOf(strPath).stem());
    if (const auto metrics = DrawReportMetrics(
            workbench, figures.measured, names.images[memo.bBroken ? kReportBroken : kReportPlain],
            names.images[kReportCipher]))
    {
        CDib picture;
        if (!SaveText(platform::JoinPath(strFolder, strStem + "-metrics.svg"), metrics->strSvg,
                      strWhy) ||
            (CanvasToDib(metrics->picture, picture) &&
             !savePicture(picture, strStem + "-metrics.png")))
            return false;
    }

    return SaveText(strPath, ReportFileText(figures, strFound, names, !IsPlainTextReport(strPath)),
                    strWhy);
}
