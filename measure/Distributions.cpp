// SPDX-License-Identifier: MIT
#include "measure/Distributions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// P(Z <= z) for the standard normal distribution.
double NormalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Acklam's rational approximation (relative error below 1.2e-9) ...
double NormalQuantileApprox(double p)
{
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                               -2.759285104469687e+02, 1.383577518672690e+02,
                               -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                               -1.556989798598866e+02, 6.680131188771972e+01,
                               -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                               -2.400758277161838e+00, -2.549732539343734e+00,
                               4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    constexpr double pLow = 0.02425;
    if (p < pLow)
    {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    if (p > 1 - pLow)
    {
        const double q = std::sqrt(-2 * std::log1p(-p));
        return -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

// The regularised lower incomplete gamma function P(a, x), by its series below
// a + 1 and by the continued fraction of Q = 1 - P above (Lentz's method).
double LowerRegularisedGamma(double a, double x)
{
    if (x <= 0)
        return 0.0;
    const double dLogFront = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1)
    {
        double dTerm = 1.0 / a, dSum = dTerm;
        for (int n = 1; n < 10000 && std::fabs(dTerm) > std::fabs(dSum) * 1e-17; ++n)
        {
            dTerm *= x / (a + n);
            dSum += dTerm;
        }
        return dSum * std::exp(dLogFront);
    }
    constexpr double kTiny = 1e-300;
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int i = 1; i < 10000; ++i)
    {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < kTiny ? kTiny : d;
        c = b + an / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-16)
            break;
    }
    return 1.0 - std::exp(dLogFront) * h;
}
} // namespace

double NormalQuantile(double p)
{
    if (!(p > 0.0 && p < 1.0))
        return kNaN;
    // ... refined by one step of Halley's method on the exact distribution
    // function, which brings it to full double precision.
    const double x = NormalQuantileApprox(p);
    const double e = NormalCdf(x) - p;
    const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

double ChiSquareUpperQuantile(int nDegrees, double alpha)
{
    if (nDegrees <= 0 || !(alpha > 0.0 && alpha < 1.0))
        return kNaN;
    const double k = nDegrees;
    // The distribution function rises monotonically: bisect between 0 and a
    // bound far in the upper tail.
    double lo = 0.0, hi = k + 50.0 * std::sqrt(2 * k) + 100.0;
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i)
    {
        const double mid = (lo + hi) / 2;
        if (1.0 - LowerRegularisedGamma(k / 2, mid / 2) > alpha)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}
