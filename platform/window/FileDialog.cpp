// SPDX-License-Identifier: MIT
#include "platform/window/FileDialog.h"

#include <utility>

#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

namespace
{
CFileDialogService* g_pService = nullptr;

// The folder rule's memory: the initial folder the program asked for first,
// and the folder of the last file chosen in an open or save dialog.
struct FolderMemory
{
    std::optional<std::string> strFirstAsked;
    std::string strLastFolder;
};
FolderMemory g_folders;

// The folder part of a full path ("" for a bare name); both separators count,
// as they do on Windows. A root ("/", "C:\\") keeps its separator.
std::string FolderOf(const std::string& strPath)
{
    const auto nSlash = strPath.find_last_of("/\\");
    if (nSlash == std::string::npos)
        return {};
    const bool bRoot = nSlash == 0 || (nSlash == 2 && strPath[1] == ':');
    return strPath.substr(0, bRoot ? nSlash + 1 : nSlash);
}

// The folder a dialog opens in when the program asks for strAsked: the
// folder of the last file chosen, when the program asks for no folder or for
// the one it asked for first; otherwise the one it asks for.
std::string InitialFolderFor(const std::string& strAsked)
{
    if (!g_folders.strFirstAsked)
        g_folders.strFirstAsked = strAsked;
    if (!g_folders.strLastFolder.empty() &&
        (strAsked.empty() || strAsked == *g_folders.strFirstAsked))
        return g_folders.strLastFolder;
    return strAsked;
}

void RememberChosenFile(const std::string& strPath)
{
    if (std::string strFolder = FolderOf(strPath); !strFolder.empty())
        g_folders.strLastFolder = std::move(strFolder);
}
} // namespace

CFileDialogService* SetFileDialogService(CFileDialogService* pService)
{
    g_folders = {};
    return std::exchange(g_pService, pService);
}

std::vector<FileFilter> SplitFilter(std::string_view filter)
{
    std::vector<std::string> parts;
    while (!filter.empty())
    {
        const auto nBar = filter.find('|');
        parts.emplace_back(filter.substr(0, nBar));
        if (nBar == std::string_view::npos)
            break;
        filter.remove_prefix(nBar + 1);
    }
    std::vector<FileFilter> filters;
    // The list ends at the first empty description (the closing "||").
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFileName(lpszFileName ? lpszFileName : ""),
      m_strFilter(lpszFilter ? lpszFilter : ""), m_pParentWnd(pParentWnd)
{
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

int CFileDialog::DoModal()
{
    FileDialogRequest request;
    request.bOpen = m_bOpenFileDialog != FALSE;
    request.strDefExt = m_ofn.lpstrDefExt != nullptr ? m_ofn.lpstrDefExt : "";
    request.strFileName = m_strFileName;
    request.dwFlags = m_ofn.Flags;
    request.filters = SplitFilter(m_strFilter);
    request.strInitialDir =
        InitialFolderFor(m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : "");
    CWnd* pOwner = m_pParentWnd;
    if (pOwner == nullptr && AfxGetApp() != nullptr)
        pOwner = AfxGetApp()->m_pMainWnd;
    request.pOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;

    CFileDialogService* pService = g_pService != nullptr ? g_pService : &SystemFileDialogService();
    const std::optional<std::string> strPath = pService->Run(request);
    if (!strPath)
        return IDCANCEL;
    m_strPathName = *strPath;
    RememberChosenFile(m_strPathName);
    return IDOK;
}

std::optional<std::string> CNextFileNameService::Run(const FileDialogRequest& request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    std::optional<std::string> strAnswer = std::move(m_answers.front());
    m_answers.erase(m_answers.begin());
    return strAnswer;
}
