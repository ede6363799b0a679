// SPDX-License-Identifier: MIT
#include "AnswerDialog.h"

#include <array>
#include <string>

// (last: after our headers)
#include "platform/core/WindowsApi.h"

namespace
{
std::function<bool(HWND)> g_answer;
int g_nTicks = 0;

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    std::array<wchar_t, 16> className{};
    ::GetClassNameW(hWnd, className.data(), static_cast<int>(className.size()));
    if (std::wstring(className.data()) != L"#32770" || !::IsWindowVisible(hWnd) ||
        !::IsWindowEnabled(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR nTimer, WIN32_DWORD)
{
    HWND hDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&hDialog));
    if (hDialog == nullptr)
        return;
    if (g_answer(hDialog) || ++g_nTicks > 100)
    {
        ::KillTimer(nullptr, nTimer);
        if (g_nTicks > 100)
            ::PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
    }
}
} // namespace

void AnswerNextDialog(std::function<bool(HWND)> answer)
{
    g_answer = std::move(answer);
    g_nTicks = 0;
    ::SetTimer(nullptr, 0, 100, OnTick);
}
