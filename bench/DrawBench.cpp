// Drawing the displayed image stretched into the 256 x 256 image area, with
// the Qt back end the window uses, for the small and the large image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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

void Draw(benchmark::State& state, int nSide)
{
    EnsureApplication();
    CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
    wb.SelectImage(ShowImage::Plain);
    CDib* pDib = wb.ImageToDraw();
    CQtDrawDibService service;
    SetDrawDibService(&service);
    QImage area(kAreaSide, kAreaSide, QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::white);
    QPainter painter(&area);
    for (auto _ : state)
    {
        if (pDib == nullptr || !pDib->Draw(static_cast<HDC>(&painter), 0, 0, kAreaSide, kAreaSide))
            state.SkipWithError("the image was not drawn");
        benchmark::ClobberMemory();
    }
    painter.end();
    SetDrawDibService(nullptr);
}

const bool g_bRegistered = []
{
    for (const int nSide : {kSmallSide, kLargeSide})
    {
        const std::string strName = "Draw/" + SideName(nSide);
        benchmark::RegisterBenchmark(strName.c_str(), Draw, nSide)->Unit(benchmark::kMillisecond);
    }
    AddTableRow({"Draw/" + SideName(kLargeSide), "Draw/" + SideName(kSmallSide), 2.0});
    return true;
}();
} // namespace
} // namespace bench
