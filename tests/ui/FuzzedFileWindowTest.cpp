// SPDX-License-Identifier: MIT
// Files of any content opened through the window's open button, and every
// button pressed afterwards: nothing crashes, every box shows one of the
// program's messages (or the note a colour image gets), and the workbench
// stays consistent. The files are the BMP Suite, the inputs kept from fuzzing,
// and damaged copies of small images; HELT_WINDOW_CORPUS names a folder to
// take instead (a fuzz corpus, say build/fuzz/corpus/load).
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <random>

#include "MainWindowSupport.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "fuzz/WorkbenchDriver.h"

namespace
{
namespace fs = std::filesystem;

// The source tree (__FILE__ may be relative to the build folder).
const fs::path kSourceDir = HELT_SOURCE_DIR;

std::vector<std::vector<BYTE>> FilesIn(const fs::path& dir, bool bWorkbenchInputs = false)
{
    std::vector<fs::path> paths;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && (bWorkbenchInputs || entry.path().extension() != ".tsv"))
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<BYTE>> files;
    for (const fs::path& path : paths)
    {
        std::vector<BYTE> bytes = ReadFileBytes(path.string());
        if (bWorkbenchInputs && !bytes.empty())
        {
            // The file follows the command bytes.
            const std::size_t nSkip = std::min<std::size_t>(1 + bytes[0] % 32, bytes.size());
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nSkip));
        }
        files.push_back(std::move(bytes));
    }
    return files;
}

// Small images of every bit count with bytes of their headers changed at
// random (a fixed seed: every run sees the same files).
std::vector<std::vector<BYTE>> DamagedImages()
{
    std::vector<std::vector<BYTE>> files;
    std::mt19937 engine(20240501u);
    for (const WORD nBits : {1, 4, 8, 24})
    {
        const std::vector<BYTE> good = MakeBmp(13, 7, nBits, NoiseBytes(nBits));
        for (int i = 0; i < 12; ++i)
        {
            std::vector<BYTE> bytes = good;
            const int nChanges = 1 + static_cast<int>(engine() % 4);
            for (int k = 0; k < nChanges; ++k)
                bytes[2 + engine() % 52] = static_cast<BYTE>(engine());
            if (engine() % 4 == 0)
                bytes.resize(engine() % bytes.size());
            files.push_back(std::move(bytes));
        }
    }
    return files;
}

std::vector<std::vector<BYTE>> Corpus()
{
    if (const char* pszDir = std::getenv("HELT_WINDOW_CORPUS"); pszDir != nullptr && *pszDir)
        return FilesIn(pszDir);
    std::vector<std::vector<BYTE>> files = FilesIn(kSourceDir / "tests/data/bmpsuite");
    for (const char* pszTarget : {"load", "jpeg"})
        for (auto& bytes : FilesIn(kSourceDir / "tests/data/fuzz" / pszTarget))
            files.push_back(std::move(bytes));
    for (auto& bytes : FilesIn(kSourceDir / "tests/data/fuzz/workbench", true))
        files.push_back(std::move(bytes));
    for (auto& bytes : DamagedImages())
        files.push_back(std::move(bytes));
    return files;
}

// Accepts the next modal window with Enter as soon as it shows, and closes it
// if Enter did not; gives up after about three seconds.
void AcceptNextModal()
{
    auto* pTimer = new QTimer(qApp);
    auto nTries = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, nTries]
                     {
                         QWidget* pModal = QApplication::activeModalWidget();
                         const bool bOpen = pModal != nullptr && pModal->isVisible();
                         if (!bOpen && ++*nTries < 600)
                             return;
                         pTimer->stop();
                         pTimer->deleteLater();
                         if (!bOpen)
                             return;
                         QTest::keyClick(pModal, Qt::Key_Return);
                         QPointer<QWidget> pStill(pModal);
                         QTimer::singleShot(50,
                                            [pStill]
                                            {
                                                if (pStill != nullptr && pStill->isVisible())
                                                    pStill->close();
                                            });
                     });
    pTimer->start(5);
}

using FuzzedFileWindowTest = MainWindowTest;

TEST_F(FuzzedFileWindowTest, EveryButtonAfterOpeningAnyFile)
{
    const std::vector<std::vector<BYTE>> corpus = Corpus();
    ASSERT_GT(corpus.size(), 50u);
    Open();
    const std::string strFile = m_dir.File("opened.bmp");
    const std::string strSaved = m_dir.File("saved.bmp");
    std::size_t nIndex = 0;
    for (const std::vector<BYTE>& bytes : corpus)
    {
        SCOPED_TRACE(::testing::Message() << "file " << nIndex++);
        WriteFileBytes(strFile, bytes);
        m_files.AddAnswer(strFile);
        Click(m_dlg, IDC_OPEN_IMAGE);
        for (const int nID : {IDC_ENCRYPT_IMAGE, IDC_SHOW_CIPHER, IDC_DECRYPT_IMAGE, IDC_ANALYSE,
                              IDC_SHOW_MASK, IDC_BREAK_IMAGE, IDC_SHOW_PLAIN, IDC_RANDOM_KEY})
            Click(m_dlg, nID);
        AcceptNextModal();
        Click(m_dlg, IDC_SET_KEY);
        AcceptNextModal();
        Click(m_dlg, IDC_ARITHMETIC);
        // Both dialogs were accepted: the key line is in their format.
        EXPECT_TRUE(m_dlg.m_workbench.GetKeyInfo().starts_with("VORN密钥信息：Alpha="));
        Click(m_dlg, IDC_ENCRYPT_IMAGE);
        m_files.AddAnswer(strSaved);
        Click(m_dlg, IDC_SAVE_IMAGE);
        Picture(m_dlg); // paints the window with whatever it now shows

        for (const RecordedMessage& box : m_boxes.Boxes())
            EXPECT_TRUE(fuzzdrive::IsKnownMessage(box.strText) || box.strText == ColourNoteText(24))
                << box.strText;
        m_boxes.Clear();
        ASSERT_EQ(fuzzdrive::CheckWorkbench(m_dlg.m_workbench), "");
        ASSERT_TRUE(WidgetOf(m_dlg)->isEnabled());
    }
}
} // namespace
