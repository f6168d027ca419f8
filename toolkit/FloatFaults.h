#pragma once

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

    friend Ext operator+(Ext a, Ext b);
    friend Ext operator-(Ext a, Ext b);
    friend Ext operator*(Ext a, Ext b);
    friend Ext operator/(Ext a, Ext b);
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

    friend bool operator<(Ext a, Ext b);
    friend bool operator<=(Ext a, Ext b);
    friend bool operator>(Ext a, Ext b);
    friend bool operator>=(Ext a, Ext b);
    friend bool operator==(Ext a, Ext b);
    friend bool operator!=(Ext a, Ext b);

private:
    long double v_ = 0;
};

// Stores round once, to nearest. A finite value that rounds beyond the
// target's range raises kOverflow; infinities and not-a-numbers are stored
// as they are.
float Single(Ext x);
double Double(Ext x);

}  // namespace olv
