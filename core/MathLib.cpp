/*
 * Wraps the standard functions so that a failing argument is reported by Notice and still yields a
 * value. Domain and singularity cases are tested before the call, overflow after it, by an
 * infinite result of finite arguments.
 */
#include "core/MathLib.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/Notices.h"

namespace olv {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

double Notice(const char* name, const char* kind, double result) {
    ShowMathNotice(std::string(name) + ": " + kind + " error");
    return result;
}

bool IsInteger(double x) { return std::isfinite(x) && std::nearbyint(x) == x; }

double Logarithm(const char* name, double x, double (*f)(double)) {
    if (std::isnan(x)) return x;
    if (x < 0) return Notice(name, "DOMAIN", kNan);
    if (x == 0) return Notice(name, "SING", -HUGE_VAL);
    return f(x);
}

}  // namespace

long double Sqrt(double x) {
    if (x < 0) return Notice("sqrt", "DOMAIN", kNan);
    return std::sqrt(static_cast<long double>(x));
}

double Pow(double base, double exponent) {
    if (std::isnan(base) || std::isnan(exponent)) return std::pow(base, exponent);
    // Pow(-8, 0.5) stops here, while Pow(-2, 3) passes and gives -8.
    if (base < 0 && std::isfinite(base) && std::isfinite(exponent) && !IsInteger(exponent))
        return Notice("pow", "DOMAIN", kNan);
    if (base == 0 && exponent < 0) return Notice("pow", "SING", HUGE_VAL);
    const double r = std::pow(base, exponent);
    // Zero to a negative power has already returned, so an infinity here is an overflow.
    if (std::isinf(r) && std::isfinite(base) && std::isfinite(exponent))
        return Notice("pow", "OVERFLOW", r);
    return r;
}

double Exp(double x) {
    const double r = std::exp(x);
    if (std::isinf(r) && std::isfinite(x)) return Notice("exp", "OVERFLOW", r);
    return r;
}

double Ln(double x) {
    return Logarithm("log", x, [](double v) { return std::log(v); });
}
double Log10(double x) {
    return Logarithm("log10", x, [](double v) { return std::log10(v); });
}

}  // namespace olv
