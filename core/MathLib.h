#pragma once

namespace olv {

// The elementary functions on double arguments. They never raise an error: on
// an argument outside the domain, at a singularity or on overflow they show
// the notice "<name>: DOMAIN error" (SING, OVERFLOW) through ShowMathNotice
// and return a not-a-number or the infinity, and the caller goes on.
// A not-a-number argument gives a not-a-number quietly.

// The root is taken in extended precision; the caller rounds it where it is stored.
long double Sqrt(double x);
double Pow(double base, double exponent);
double Exp(double x);
double Ln(double x);
double Log10(double x);

}  // namespace olv
