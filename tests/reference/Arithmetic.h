#pragma once

// The reference's arithmetic: every value is an MPFR number with a 64-bit
// significand; +, -, *, / round to 64 bits in the extended exponent range
// (with subnormals), and ToSingle / ToDouble round once to 24 / 53 bits in the
// single / double exponent range (with subnormals). The floating-point faults
// are raised as Fault, the math library's notices go to the current notice
// list (NoticeScope).

#include <cstdint>
#include <mpfr.h>
#include <string>
#include <vector>

namespace olvref {

inline constexpr const char* kInvalid = "Invalid floating point operation";
inline constexpr const char* kDivideByZero = "Floating point division by zero";
inline constexpr const char* kOverflowed = "Floating point overflow";

// An error that ends a run, with its message as the program raises it.
struct Fault {
    std::string message;
};

class Num {
public:
    Num();            // +0
    Num(long value);  // NOLINT: an exact integer
    Num(const Num& other);
    Num& operator=(const Num& other);
    ~Num();

    // The double nearest a decimal text ("0.333333").
    static Num DoubleFromDecimal(const char* text);
    // The double nearest p / q.
    static Num DoubleQuotient(long p, long q);
    // A host single or double, exactly.
    static Num Exact(double value);
    static Num NotANumber();

    bool IsNan() const;
    bool IsInf() const;
    bool IsZero() const;
    bool IsNegative() const;  // sign bit
    bool IsFinite() const { return !IsNan() && !IsInf(); }

    // The value as a double: exact for every stored single or double.
    double ToHostDouble() const;

    mpfr_srcptr get() const { return v_; }
    mpfr_ptr get() { return v_; }

private:
    void Init();

    // The significand lives in the number itself: no allocation per value.
    mp_limb_t limbs_[(64 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t v_;
};

// Extended arithmetic with the fault rules: a not-a-number operand gives a
// not-a-number quietly; 0/0, inf-inf, 0*inf, inf/inf are invalid; a finite
// non-zero value over zero is a division by zero; a finite result beyond the
// extended range is an overflow.
Num operator+(const Num& a, const Num& b);
Num operator-(const Num& a, const Num& b);
Num operator*(const Num& a, const Num& b);
Num operator/(const Num& a, const Num& b);
Num operator-(const Num& a);
Num Abs(const Num& a);

// Ordered comparisons: one that meets a not-a-number is invalid.
bool operator<(const Num& a, const Num& b);
bool operator<=(const Num& a, const Num& b);
bool operator>(const Num& a, const Num& b);
bool operator>=(const Num& a, const Num& b);
bool operator==(const Num& a, const Num& b);

// Stores: rounded once to nearest; a finite value that rounds beyond the
// range is an overflow; infinities and not-a-numbers are stored as they are.
Num ToSingle(const Num& x);
Num ToDouble(const Num& x);

// The math library on double arguments (the caller passes stored doubles or
// singles). Sqrt returns the root rounded to 64 bits; the others their
// result rounded to a double. Notices "<name>: DOMAIN error" (SING, OVERFLOW)
// go to the current notice list; a not-a-number argument is quiet.
Num Sqrt(const Num& x);
Num Pow(const Num& base, const Num& exponent);
Num Exp(const Num& x);
Num Ln(const Num& x);
Num Log10(const Num& x);

// Whether base^exponent lies within `ulps` units in the last place of a
// rounding tie between two doubles: where a math library that is not correctly
// rounded (within about half an ulp plus a little) may give either neighbour.
bool PowNearDoubleTie(const Num& base, const Num& exponent, double ulps);

// While one lives, the math library's notices are appended to `into`.
class NoticeScope {
public:
    explicit NoticeScope(std::vector<std::string>& into);
    ~NoticeScope();
    NoticeScope(const NoticeScope&) = delete;
    NoticeScope& operator=(const NoticeScope&) = delete;

private:
    std::vector<std::string>* previous_;
};

}  // namespace olvref
