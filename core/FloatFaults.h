#pragma once

#include <cmath>
#include <limits>

namespace olv {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the arithmetic needs the 80-bit extended format (64-bit significand)");

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

// A value in extended precision whose arithmetic raises the floating-point
// faults as the analyses expect them:
//  - an invalid operation (0/0, inf-inf, 0*inf, inf/inf, a comparison that
//    meets a not-a-number) raises kInvalidOperation;
//  - a finite non-zero value divided by zero raises kDivisionByZero;
//  - a finite result beyond the extended range raises kOverflow.
// A not-a-number operand propagates quietly, as it does on the hardware.
// Underflow, subnormal and inexact results pass silently.
class Ext {
public:
    constexpr Ext() = default;
    constexpr Ext(long double v) : v_(v) {}  // NOLINT: widening is exact

    constexpr long double value() const { return v_; }

    friend Ext operator+(Ext a, Ext b) { return Checked(a.v_ + b.v_, a.v_, b.v_); }
    friend Ext operator-(Ext a, Ext b) { return Checked(a.v_ - b.v_, a.v_, b.v_); }
    friend Ext operator*(Ext a, Ext b) { return Checked(a.v_ * b.v_, a.v_, b.v_); }
    friend Ext operator/(Ext a, Ext b) {
        if (b.v_ == 0 && std::isfinite(a.v_) && a.v_ != 0) RaiseFault(kDivisionByZero);
        const long double q = a.v_ / b.v_;
        if (std::isinf(q) && b.v_ == 0) return Ext(q);  // inf/0 is an exact infinity
        return Checked(q, a.v_, b.v_);
    }
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

    friend bool operator<(Ext a, Ext b) { return Ordered(a, b), a.v_ < b.v_; }
    friend bool operator<=(Ext a, Ext b) { return Ordered(a, b), a.v_ <= b.v_; }
    friend bool operator>(Ext a, Ext b) { return Ordered(a, b), a.v_ > b.v_; }
    friend bool operator>=(Ext a, Ext b) { return Ordered(a, b), a.v_ >= b.v_; }
    friend bool operator==(Ext a, Ext b) { return Ordered(a, b), a.v_ == b.v_; }
    friend bool operator!=(Ext a, Ext b) { return Ordered(a, b), a.v_ != b.v_; }

    // Raises olv::Exception with the fault's message.
    [[noreturn]] static void RaiseFault(const char* message);

private:
    // A not-a-number result of operands that are none is an invalid
    // operation; an infinite result of finite operands is an overflow.
    static Ext Checked(long double result, long double a, long double b) {
        if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) RaiseFault(kInvalidOperation);
        if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) RaiseFault(kOverflow);
        return Ext(result);
    }
    static bool Ordered(Ext a, Ext b) {
        if (std::isnan(a.v_) || std::isnan(b.v_)) RaiseFault(kInvalidOperation);
        return true;
    }

    long double v_ = 0;
};

// Stores round once, to nearest. A finite value that rounds beyond the
// target's range raises kOverflow; infinities and not-a-numbers are stored
// as they are.
inline float Single(Ext x) {
    const float s = static_cast<float>(x.value());
    if (std::isinf(s) && std::isfinite(x.value())) Ext::RaiseFault(kOverflow);
    return s;
}

inline double Double(Ext x) {
    const double d = static_cast<double>(x.value());
    if (std::isinf(d) && std::isfinite(x.value())) Ext::RaiseFault(kOverflow);
    return d;
}

}  // namespace olv
