// SPDX-License-Identifier: MIT
// leak IMAGE OUT.bmp: the bit-count image, which no rotation can change.
#include "cli/CliHost.h"
#include "cli/FileStatus.h"
#include "cli/MeasureCommands.h"
#include "image/Dib.h"
#include "measure/BitCountLeak.h"
#include "measure/GreyImage.h"

namespace
{
bool Leak(CCliRun& run, std::span<const std::string> args)
{
    CDib dib;
    if (!LoadMeasuredImage(run, args[0], dib))
        return false;
    GreyImage image;
    std::string strWhy;
    if (!GreyImageFromDib(dib, image, strWhy))
        return run.Refuse(args[0], strWhy + "; the bit-count image is for 8-bit images");
    const GreyImage counts = BitCountImage(image);
    CDib out;
    if (!DibFromGreyImage(counts, out))
        return run.host.Failed() ? false : run.Refuse("leak", "cannot make the bit-count image");
    if (!SaveForCli(run, args[1],
                    [&]
                    {
                        out.Save(args[1]);
                        return out.LastOutcome();
                    }))
        return false;
    run.out << "wrote " << args[1] << ": the number of 1-bits of every pixel byte of " << args[0]
            << ", 0..8 as grey levels 0..255;\n"
               "a rotation never changes it, so a plain image and its cipher image give the "
               "same picture\n";
    return true;
}
} // namespace

void AddLeakCommand(CCliCommandTable& table)
{
    table.Add({"leak",
               "leak IMAGE OUT.bmp",
               "write the bit-count image: alike for plain and cipher",
               2,
               2,
               Leak,
               {},
               "IMAGE is an 8-bit BMP file; every pixel byte becomes its number of 1-bits."});
}
