// SPDX-License-Identifier: MIT
// period: where the current key stream starts to repeat, and what one period
// of known plaintext gives away.
#include "cipher/CipherWorkbench.h"
#include "cipher/KeyText.h"
#include "cli/MeasureCommands.h"
#include "measure/FigureText.h"
#include "measure/StreamPeriod.h"

namespace
{
std::string Start(const StreamCycle& cycle)
{
    return (cycle.bExact ? "" : "at the latest ") + std::to_string(cycle.nStart);
}

std::string Many(std::int64_t n, const char* pszUnit)
{
    return std::to_string(n) + ' ' + pszUnit + (n == 1 ? "" : "s");
}

void PrintShare(std::ostream& os, const StreamCycle& rotation, std::int64_t nPixels)
{
    os << "for an image of " << Many(nPixels, "pixel") << " (the current pixel count):\n";
    const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(nPixels, 0));
    if (rotation.nStart + rotation.nPeriod > nPixels)
    {
        os << "  the rotations do not repeat within the image: known plaintext determines\n"
              "  only the positions it covers\n";
        return;
    }
    const auto nFirst = static_cast<std::uint64_t>(rotation.nStart + rotation.nPeriod);
    const auto nPeriodic = n - static_cast<std::uint64_t>(rotation.nStart);
    os << "  one period of known plaintext (" << Many(rotation.nPeriod, "pixel") << " from pixel "
       << rotation.nStart << " on) determines the rotation\n"
       << "  at " << nPeriodic << " of the " << n << " positions (" << FormatShare(nPeriodic, n)
       << ")\n"
       << "  known plaintext of the first " << Many(static_cast<std::int64_t>(nFirst), "pixel")
       << " (" << FormatShare(nFirst, n) << " of the image) determines all of them\n"
       << "  (a known plain byte with two equal 4-bit halves leaves its position ambiguous\n"
          "  until another period shows it)\n";
}

bool Period(CCliRun& run, std::span<const std::string>)
{
    const CCipherWorkbench& wb = run.workbench;
    const FullKey key = wb.GetFullKey();
    const ChaosArithmetic nArithmetic = key.nArithmetic;
    // On a terminal, a line that counts the steps while the search takes
    // seconds (IEEE double streams), gone again when it ends.
    std::size_t nShown = 0;
    StepProgress progress;
    if (run.bShowProgress)
        progress = [&](std::int64_t nSteps)
        {
            const std::string strLine = "vorn-cli: period: " + std::to_string(nSteps / 1'000'000) +
                                        " million steps of the map so far";
            run.err << '\r' << strLine << std::flush;
            nShown = strLine.size();
        };
    const std::optional<KeyStreamCycles> cycles =
        FindKeyStreamCycles(key.key, nArithmetic, progress);
    if (nShown > 0)
        run.err << '\r' << std::string(nShown, ' ') << '\r' << std::flush;
    if (!cycles)
        return run.Refuse("period", "the key stream did not repeat within 2^34 steps");
    std::ostream& os = run.out;
    os << "key: " << KeyText(key, KeyLanguage::English) << '\n'
       << "chaos bytes: from byte " << Start(cycles->chaos) << " on, every "
       << Many(cycles->chaos.nPeriod, "byte") << '\n'
       << (nArithmetic == Fixed8
               ? "    a state of one byte falls into a cycle within 15 steps, of period 1, 4 or "
                 "10\n"
               : "    the double state is finite too, but takes up to some 10^8 steps into a "
                 "cycle\n")
       << "key bits: from bit " << Start(cycles->keyBits) << " on, every "
       << Many(cycles->keyBits.nPeriod, "bit") << '\n'
       << "rotation mask: from pixel " << Start(cycles->rotation) << " on, every "
       << Many(cycles->rotation.nPeriod, "pixel") << '\n'
       << "    a pixel's rotation comes from its key bit and the next: the mask repeats as\n"
          "    soon as the key bits do, or sooner\n";
    PrintShare(os, cycles->rotation, wb.GetPixelCount());
    return true;
}
} // namespace

void AddPeriodCommand(CCliCommandTable& table)
{
    table.Add(
        {"period", "period", "where the key stream repeats; what a period gives", 0, 0, Period});
}
