#include "toolkit/FloatFaults.h"

#include <cmath>

#include "toolkit/Exception.h"

namespace olv {
namespace {

bool AnyNan(long double a, long double b) { return std::isnan(a) || std::isnan(b); }

// A result that is a not-a-number although no operand was one is an invalid
// operation; an infinite result of finite operands is an overflow.
Ext Checked(long double result, long double a, long double b) {
    if (std::isnan(result) && !AnyNan(a, b)) throw Exception(kInvalidOperation);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw Exception(kOverflow);
    return Ext(result);
}

void CheckOrdered(long double a, long double b) {
    if (AnyNan(a, b)) throw Exception(kInvalidOperation);
}

}  // namespace

Ext operator+(Ext a, Ext b) { return Checked(a.v_ + b.v_, a.v_, b.v_); }
Ext operator-(Ext a, Ext b) { return Checked(a.v_ - b.v_, a.v_, b.v_); }
Ext operator*(Ext a, Ext b) { return Checked(a.v_ * b.v_, a.v_, b.v_); }

Ext operator/(Ext a, Ext b) {
    if (b.v_ == 0 && std::isfinite(a.v_) && a.v_ != 0) throw Exception(kDivisionByZero);
    const long double q = a.v_ / b.v_;
    // inf/0 is an exact infinity, not an overflow
    if (std::isinf(q) && b.v_ == 0) return Ext(q);
    return Checked(q, a.v_, b.v_);
}

bool operator<(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ < b.v_; }
bool operator<=(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ <= b.v_; }
bool operator>(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ > b.v_; }
bool operator>=(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ >= b.v_; }
bool operator==(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ == b.v_; }
bool operator!=(Ext a, Ext b) { CheckOrdered(a.v_, b.v_); return a.v_ != b.v_; }

float Single(Ext x) {
    const float s = static_cast<float>(x.value());
    if (std::isinf(s) && std::isfinite(x.value())) throw Exception(kOverflow);
    return s;
}

double Double(Ext x) {
    const double d = static_cast<double>(x.value());
    if (std::isinf(d) && std::isfinite(x.value())) throw Exception(kOverflow);
    return d;
}

}  // namespace olv
