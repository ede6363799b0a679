// SPDX-License-Identifier: MIT
// File dialogs in the page. Open: the browser's file chooser, whose file is
// copied into the program's memory (/uploads) and opened from there. Save: a
// name asked for in the page; what the program writes under /downloads goes
// to the user's downloads once the command is done. Neither has a folder to
// start in (the browser's chooser opens where the browser likes, the save box
// asks for a name only), so the request's initial folder is not used here.
#include "platform/window/FileDialog.h"

#include "platform/core/Utf8Path.h"
#include "platform/web/Dom.h"
#include "platform/web/EventLoop.h"

using namespace platform::web;

namespace
{
// The chooser's accept list: "*.bmp;*.png" is ".bmp,.png"; "*.*" takes anything.
std::string AcceptOf(const std::vector<FileFilter>& filters)
{
    std::string strAccept;
    for (const FileFilter& filter : filters)
    {
        std::string_view patterns = filter.strPattern;
        while (!patterns.empty())
        {
            const auto nSemicolon = patterns.find(';');
            const std::string_view one = patterns.substr(0, nSemicolon);
            if (one == "*.*" || one == "*")
                return {};
            if (one.starts_with("*."))
                strAccept += (strAccept.empty() ? "" : ",") + std::string(one.substr(1));
            if (nSemicolon == std::string_view::npos)
                break;
            patterns.remove_prefix(nSemicolon + 1);
        }
    }
    return strAccept;
}

std::string FiltersJson(const std::vector<FileFilter>& filters)
{
    std::string strJson = "[";
    for (const FileFilter& filter : filters)
        strJson += (strJson.size() > 1 ? "," : "") + std::string("[") +
                   JsonString(filter.strDescription) + "," + JsonString(filter.strPattern) + "]";
    return strJson + "]";
}

class CWebFileDialogService : public CFileDialogService
{
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override
    {
        const int nJob = request.bOpen
                             ? dom::OpenFile(AcceptOf(request.filters))
                             : dom::SaveFile(platform::FileNameOf(request.strFileName),
                                             request.strDefExt, FiltersJson(request.filters));
        WaitForJob(nJob);
        std::string strPath = dom::JobText(nJob);
        if (strPath.empty())
            return std::nullopt;
        return strPath;
    }
};
} // namespace

CFileDialogService& SystemFileDialogService()
{
    static CWebFileDialogService service;
    return service;
}
