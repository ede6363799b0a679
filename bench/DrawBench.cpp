// SPDX-License-Identifier: MIT
// Drawing the displayed image stretched into the 256 x 256 image area, with
// the Qt back end the window uses, for the small and the large image.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "bench/BenchImages.h"
#include "bench/BenchTable.h"
#include "platform/qt/DrawDibQt.h"

namespace bench
{
namespace
{
constexpr int kAreaSide = 256;

// One application for the process, on the offscreen platform: no display
// is needed to paint into an image.
void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "helt_bench";
    static char* argv[] = {szName, nullptr};
    if (QGuiApplication::instance() == nullptr)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

// The image area with a painter on it, and the drawing service installed.
struct DrawingArea
{
    CQtDrawDibService service;
    QImage area{kAreaSide, kAreaSide, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;

    DrawingArea()
    {
        SetDrawDibService(&service);
        area.fill(Qt::white);
        painter.begin(&area);
    }
};

DrawingArea& Area()
{
    EnsureApplication();
    static DrawingArea area;
    return area;
}

Operation Draw(int nSide)
{
    return {[nSide]
            {
                Area();
                OpenedWorkbench(nSide).wb.SelectImage(ShowImage::Plain);
            },
            [nSide]
            {
                CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
                wb.SelectImage(ShowImage::Plain);
                CDib* pDib = wb.ImageToDraw();
                if (pDib == nullptr ||
                    !pDib->Draw(static_cast<HDC>(&Area().painter), 0, 0, kAreaSide, kAreaSide))
                {
                    std::fprintf(stderr, "the image was not drawn\n");
                    std::exit(1);
                }
            }};
}

const bool g_bRegistered = []
{
    for (const int nSide : {kSmallSide, kLargeSide})
        AddOperation("Draw/" + SideName(nSide), Draw(nSide));
    AddRow("Draw/" + SideName(kLargeSide), "Draw/" + SideName(kSmallSide), 2.0);
    return true;
}();
} // namespace
} // namespace bench
