// SPDX-License-Identifier: MIT
#include "cli/SecretPicture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/SeededDraw.h"
#include "figure/PlotFont.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Levels are kept off the ends of the range, where rotations tell nothing.
constexpr double kDarkest = 12.0, kLightest = 243.0;

// The sine from additions and multiplications only, so that a seed gives
// the same picture whatever mathematics library the system has: reduced to
// -pi/2 .. pi/2, then its series to the 11th power (off by 1e-7 at most).
double Sine(double x)
{
    x -= 2 * kPi * std::floor((x + kPi) / (2 * kPi));
    if (x > kPi / 2)
        x = kPi - x;
    else if (x < -kPi / 2)
        x = -kPi - x;
    const double x2 = x * x;
    double dTerm = x, dSum = x;
    for (int k = 1; k <= 5; ++k)
    {
        dTerm *= -x2 / ((2 * k) * (2 * k + 1));
        dSum += dTerm;
    }
    return dSum;
}

double Cosine(double x)
{
    return Sine(x + kPi / 2);
}

struct Canvas
{
    int n = kSecretPictureSide;
    std::vector<double> levels = std::vector<double>(static_cast<std::size_t>(n) * n);

    double& At(int x, int y) { return levels[static_cast<std::size_t>(y) * n + x]; }
};

// Shading: a tilted ramp and two slow waves.
void Shade(Canvas& c, CSeededDraw& draw)
{
    const double dBase = draw.Between(70, 170), dTilt = draw.Between(-0.35, 0.35);
    const double dAngle = draw.Between(0, 2 * kPi);
    double waves[2][4];
    for (auto& w : waves)
        w[0] = draw.Between(12, 35), w[1] = draw.Between(0.01, 0.04),
        w[2] = draw.Between(0, 2 * kPi), w[3] = draw.Between(0, 2 * kPi);
    const int nCentre = c.n / 2; // exact: the side is even
    for (int y = 0; y < c.n; ++y)
        for (int x = 0; x < c.n; ++x)
        {
            double d =
                dBase + dTilt * ((x - nCentre) * Cosine(dAngle) + (y - nCentre) * Sine(dAngle));
            for (const auto& w : waves)
                d += w[0] * Sine(w[1] * (x * Cosine(w[3]) + y * Sine(w[3])) + w[2]);
            c.At(x, y) = d;
        }
}

// Shapes with sharp edges: discs, rectangles and triangles, some of them
// shaded inside.
void DrawShapes(Canvas& c, CSeededDraw& draw)
{
    const int nShapes = 4 + draw.Below(4);
    for (int s = 0; s < nShapes; ++s)
    {
        const int nKind = draw.Below(3);
        const double cx = draw.Between(0, c.n), cy = draw.Between(0, c.n);
        const double r = draw.Between(14, 60), r2 = draw.Between(14, 60);
        const double dLevel = draw.Between(25, 230), dGrad = draw.Between(-0.6, 0.6);
        const double a = draw.Between(0, 2 * kPi);
        // A triangle's corners.
        double px[3], py[3];
        for (int k = 0; k < 3; ++k)
        {
            const double t = a + k * 2 * kPi / 3 + draw.Between(-0.4, 0.4);
            px[k] = cx + r * Cosine(t);
            py[k] = cy + r * Sine(t);
        }
        for (int y = 0; y < c.n; ++y)
            for (int x = 0; x < c.n; ++x)
            {
                const double dx = x - cx, dy = y - cy;
                bool bInside = false;
                if (nKind == 0)
                    bInside = dx * dx + dy * dy < r * r;
                else if (nKind == 1)
                {
                    const double u = dx * Cosine(a) + dy * Sine(a);
                    const double v = -dx * Sine(a) + dy * Cosine(a);
                    bInside = std::abs(u) < r && std::abs(v) < r2 / 2;
                }
                else
                {
                    auto side = [&](int i, int j)
                    { return (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]); };
                    const double s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
                    bInside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                }
                if (bInside)
                    c.At(x, y) = dLevel + dGrad * (dx + dy);
            }
    }
}

// A word and a number, dark on light or light on dark.
void DrawText(Canvas& c, CSeededDraw& draw)
{
    static const char* const kWords[] = {"ORBIT", "LOGIS", "CHAOS", "PIXEL", "ROTOR", "SIGMA",
                                         "DELTA", "OMEGA", "GAMMA", "LUMEN", "PRISM", "VECTOR"};
    const std::string strText =
        std::string(kWords[draw.Below(static_cast<int>(std::size(kWords)))]) + " " +
        std::to_string(10 + draw.Below(990));
    const double dSize = draw.Between(26, 40);
    const double dWidth = TextAdvance(strText, dSize);
    const double x = draw.Between(4, std::max(5.0, c.n - dWidth - 4));
    const int y = static_cast<int>(draw.Between(dSize, c.n - 6));
    const bool bDark = draw.Below(2) == 0;
    const double dInk = bDark ? draw.Between(20, 60) : draw.Between(200, 235);
    RenderText(strText, dSize, x, y,
               [&](int px, int py, BYTE nCoverage)
               {
                   if (px < 0 || py < 0 || px >= c.n || py >= c.n)
                       return;
                   double& d = c.At(px, py);
                   d += (dInk - d) * nCoverage / 255.0;
               });
}
} // namespace

GreyImage MakeSecretPicture(std::uint64_t nSeed)
{
    CSeededDraw draw(nSeed);
    Canvas c;
    Shade(c, draw);
    DrawShapes(c, draw);
    DrawText(c, draw);
    GreyImage picture;
    picture.nWidth = picture.nHeight = c.n;
    picture.levels.resize(c.levels.size());
    for (std::size_t i = 0; i < c.levels.size(); ++i)
    {
        // A little grain, as a camera or a scanner leaves it.
        const double dGrain = static_cast<double>(static_cast<int>(draw.Next() % 7) - 3);
        picture.levels[i] =
            static_cast<BYTE>(std::lround(std::clamp(c.levels[i] + dGrain, kDarkest, kLightest)));
    }
    return picture;
}
