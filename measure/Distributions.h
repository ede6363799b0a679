// SPDX-License-Identifier: MIT
// The two distributions that the critical values of the cipher measures need.
#pragma once

// The inverse of the standard normal distribution function: the z with
// P(Z <= z) = p, for 0 < p < 1; NaN otherwise.
double NormalQuantile(double p);

// The upper critical value of the chi-square distribution: the x with
// P(X > x) = alpha for nDegrees degrees of freedom; NaN for arguments out of range.
double ChiSquareUpperQuantile(int nDegrees, double alpha);
