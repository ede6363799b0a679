// SPDX-License-Identifier: MIT
// VORN: the application object and the program's start.
#include "platform/qt/WinApp.h"
#include "ui/CipherApp.h"

namespace
{
CCipherApp theApp;
} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
