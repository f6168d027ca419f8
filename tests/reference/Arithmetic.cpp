#include "tests/reference/Arithmetic.h"

#include <cmath>

namespace olvref {
namespace {

// An IEEE-style binary format in MPFR's terms: a value is m * 2^e with
// 0.5 <= |m| < 1, so the smallest subnormal is 2^(emin - 1) and the largest
// finite value just below 2^emax.
struct Format {
    mpfr_prec_t precision;
    mpfr_exp_t emin;
    mpfr_exp_t emax;
};
constexpr Format kExtended{64, -16444, 16384};
constexpr Format kDoubleFormat{53, -1073, 1024};
constexpr Format kSingleFormat{24, -148, 128};

thread_local std::vector<std::string>* gNotices = nullptr;

// Sets a format's exponent range for the lifetime of the scope.
class RangeScope {
public:
    explicit RangeScope(const Format& f) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(f.emin);
        mpfr_set_emax(f.emax);
    }
    ~RangeScope() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    RangeScope(const RangeScope&) = delete;
    RangeScope& operator=(const RangeScope&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

[[noreturn]] void Raise(const char* message) { throw Fault{message}; }

void Notice(const char* name, const char* kind) {
    if (gNotices) gNotices->push_back(std::string(name) + ": " + kind + " error");
}

// Rounds x once, to nearest with ties to even, into format f (subnormals
// included). x is any 64-bit value; the result is held in 64 bits again.
Num RoundTo(const Num& x, const Format& f) {
    if (!x.IsFinite() || x.IsZero()) return x;
    const mpfr_exp_t e = mpfr_get_exp(x.get());
    Num result;
    if (e > f.emax) Raise(kOverflowed);  // |x| >= 2^emax: beyond the largest finite value
    if (e < f.emin) {
        // |x| < 2^(emin - 1), the smallest subnormal: to it above half of it,
        // to a signed zero at or below half (the tie goes to the even zero).
        mpfr_t half;
        mpfr_init2(half, 2);
        mpfr_set_ui_2exp(half, 1, f.emin - 2, MPFR_RNDN);
        const bool aboveHalf = mpfr_cmpabs(x.get(), half) > 0;
        mpfr_clear(half);
        if (aboveHalf) {
            mpfr_set_ui_2exp(result.get(), 1, f.emin - 1, MPFR_RNDN);
        } else {
            mpfr_set_zero(result.get(), 1);
        }
        if (x.IsNegative()) mpfr_neg(result.get(), result.get(), MPFR_RNDN);
        return result;
    }
    mp_limb_t limbs[(64 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t t;
    mpfr_custom_init_set(t, MPFR_ZERO_KIND, 0, f.precision, limbs);
    if (e > f.emin + f.precision) {
        // Far from the subnormals: rounding to the precision is all there is;
        // a carry beyond the largest exponent is an overflow.
        mpfr_set(t, x.get(), MPFR_RNDN);
        if (mpfr_get_exp(t) > f.emax) Raise(kOverflowed);
    } else {
        RangeScope range(f);
        int inexact = mpfr_set(t, x.get(), MPFR_RNDN);
        inexact = mpfr_check_range(t, inexact, MPFR_RNDN);
        mpfr_subnormalize(t, inexact, MPFR_RNDN);
    }
    mpfr_set(result.get(), t, MPFR_RNDN);
    return result;
}

// An extended operation on finite or infinite non-NaN operands.
template <typename Op>
Num Extended(Op op) {
    Num r;
    op(r.get());  // in MPFR's own wide range first: exact exponent, 64 bits
    if (!mpfr_regular_p(r.get()) || (mpfr_get_exp(r.get()) > kExtended.emin + kExtended.precision &&
                                     mpfr_get_exp(r.get()) <= kExtended.emax)) {
        return r;
    }
    // Near or beyond the ends of the extended range: again, within it.
    RangeScope range(kExtended);
    int inexact = op(r.get());
    inexact = mpfr_check_range(r.get(), inexact, MPFR_RNDN);
    mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
    return r;
}

// The fault checks shared by +, - and *: NaN operands propagate quietly, a
// NaN from other operands is invalid, an infinity from finite ones overflows.
Num Checked(const Num& r, const Num& a, const Num& b) {
    if (r.IsNan()) Raise(kInvalid);
    if (r.IsInf() && a.IsFinite() && b.IsFinite()) Raise(kOverflowed);
    return r;
}

void Ordered(const Num& a, const Num& b) {
    if (a.IsNan() || b.IsNan()) Raise(kInvalid);
}

bool IsInteger(const Num& x) { return x.IsFinite() && mpfr_integer_p(x.get()); }

// A math library result, rounded to a double.
template <typename Op>
Num DoubleResult(Op op) {
    mp_limb_t limbs[(64 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t t;
    mpfr_custom_init_set(t, MPFR_ZERO_KIND, 0, kDoubleFormat.precision, limbs);
    {
        RangeScope range(kDoubleFormat);
        int inexact = op(t);
        inexact = mpfr_check_range(t, inexact, MPFR_RNDN);
        mpfr_subnormalize(t, inexact, MPFR_RNDN);
    }
    Num r;
    mpfr_set(r.get(), t, MPFR_RNDN);
    return r;
}

}  // namespace

void Num::Init() { mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, kExtended.precision, limbs_); }

Num::Num() { Init(); }

Num::Num(long value) {
    Init();
    mpfr_set_si(v_, value, MPFR_RNDN);  // exact: |value| < 2^63
}

Num::Num(const Num& other) {
    Init();
    mpfr_set(v_, other.v_, MPFR_RNDN);
}

Num& Num::operator=(const Num& other) {
    if (this != &other) mpfr_set(v_, other.v_, MPFR_RNDN);
    return *this;
}

Num::~Num() = default;

Num Num::DoubleFromDecimal(const char* text) {
    return DoubleResult([text](mpfr_ptr t) { return mpfr_set_str(t, text, 10, MPFR_RNDN); });
}

Num Num::DoubleQuotient(long p, long q) {
    return DoubleResult([p, q](mpfr_ptr t) {
        mpfr_set_si(t, p, MPFR_RNDN);  // exact for the small counts it is given
        return mpfr_div_si(t, t, q, MPFR_RNDN);
    });
}

Num Num::Exact(double value) {
    Num r;
    mpfr_set_d(r.v_, value, MPFR_RNDN);
    return r;
}

Num Num::NotANumber() {
    Num r;
    mpfr_set_nan(r.v_);
    return r;
}

bool Num::IsNan() const { return mpfr_nan_p(v_) != 0; }
bool Num::IsInf() const { return mpfr_inf_p(v_) != 0; }
bool Num::IsZero() const { return mpfr_zero_p(v_) != 0; }
bool Num::IsNegative() const { return mpfr_signbit(v_) != 0; }
double Num::ToHostDouble() const { return mpfr_get_d(v_, MPFR_RNDN); }

Num operator+(const Num& a, const Num& b) {
    if (a.IsNan() || b.IsNan()) return Num::NotANumber();
    return Checked(Extended([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), MPFR_RNDN); }),
                   a, b);
}

Num operator-(const Num& a, const Num& b) {
    if (a.IsNan() || b.IsNan()) return Num::NotANumber();
    return Checked(Extended([&](mpfr_ptr r) { return mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); }),
                   a, b);
}

Num operator*(const Num& a, const Num& b) {
    if (a.IsNan() || b.IsNan()) return Num::NotANumber();
    return Checked(Extended([&](mpfr_ptr r) { return mpfr_mul(r, a.get(), b.get(), MPFR_RNDN); }),
                   a, b);
}

Num operator/(const Num& a, const Num& b) {
    if (a.IsNan() || b.IsNan()) return Num::NotANumber();
    if (b.IsZero()) {
        if (a.IsZero()) Raise(kInvalid);
        if (a.IsFinite()) Raise(kDivideByZero);
        // An infinity over zero is an exact infinity.
    }
    if (a.IsInf() && b.IsInf()) Raise(kInvalid);
    const Num r = Extended([&](mpfr_ptr t) { return mpfr_div(t, a.get(), b.get(), MPFR_RNDN); });
    if (r.IsInf() && a.IsFinite() && !b.IsZero()) Raise(kOverflowed);
    return r;
}

Num operator-(const Num& a) {
    Num r;
    mpfr_neg(r.get(), a.get(), MPFR_RNDN);
    return r;
}

Num Abs(const Num& a) {
    Num r;
    mpfr_abs(r.get(), a.get(), MPFR_RNDN);
    return r;
}

bool operator<(const Num& a, const Num& b) { return Ordered(a, b), mpfr_less_p(a.get(), b.get()); }
bool operator<=(const Num& a, const Num& b) {
    return Ordered(a, b), mpfr_lessequal_p(a.get(), b.get());
}
bool operator>(const Num& a, const Num& b) {
    return Ordered(a, b), mpfr_greater_p(a.get(), b.get());
}
bool operator>=(const Num& a, const Num& b) {
    return Ordered(a, b), mpfr_greaterequal_p(a.get(), b.get());
}
bool operator==(const Num& a, const Num& b) {
    return Ordered(a, b), mpfr_equal_p(a.get(), b.get());
}

Num ToSingle(const Num& x) { return RoundTo(x, kSingleFormat); }
Num ToDouble(const Num& x) { return RoundTo(x, kDoubleFormat); }

Num Sqrt(const Num& argument) {
    const Num x = ToDouble(argument);
    if (x.IsNan()) return x;
    if (x.IsNegative() && !x.IsZero()) {
        Notice("sqrt", "DOMAIN");
        return Num::NotANumber();
    }
    return Extended([&](mpfr_ptr r) { return mpfr_sqrt(r, x.get(), MPFR_RNDN); });
}

Num Pow(const Num& baseArgument, const Num& exponentArgument) {
    const Num base = ToDouble(baseArgument);
    const Num e = ToDouble(exponentArgument);
    const auto power = [&] {
        return DoubleResult(
            [&](mpfr_ptr r) { return mpfr_pow(r, base.get(), e.get(), MPFR_RNDN); });
    };
    if (base.IsNan() || e.IsNan()) return power();  // quiet; pow(1, NaN) and pow(NaN, 0) are 1
    if (base.IsFinite() && base.IsNegative() && !base.IsZero() && e.IsFinite() && !IsInteger(e)) {
        Notice("pow", "DOMAIN");
        return Num::NotANumber();
    }
    if (base.IsZero() && e.IsNegative() && !e.IsZero()) {
        Notice("pow", "SING");
        Num r;
        mpfr_set_inf(r.get(), 1);
        return r;
    }
    const Num r = power();
    if (r.IsInf() && base.IsFinite() && e.IsFinite()) Notice("pow", "OVERFLOW");
    return r;
}

bool PowNearDoubleTie(const Num& baseArgument, const Num& exponentArgument, double ulps) {
    const Num base = ToDouble(baseArgument);
    const Num e = ToDouble(exponentArgument);
    const Num rounded = Pow(base, e);
    if (!rounded.IsFinite() || rounded.IsZero()) return false;
    mpfr_t exact, offset;
    mpfr_inits2(160, exact, offset, static_cast<mpfr_ptr>(nullptr));
    mpfr_pow(exact, base.get(), e.get(), MPFR_RNDN);
    // (exact - rounded) in units of the double's last place: within a half.
    mpfr_sub(offset, exact, rounded.get(), MPFR_RNDN);
    mpfr_mul_2si(offset, offset, 53 - mpfr_get_exp(rounded.get()), MPFR_RNDN);
    const double units = std::fabs(mpfr_get_d(offset, MPFR_RNDN));
    mpfr_clears(exact, offset, static_cast<mpfr_ptr>(nullptr));
    return units > 0.5 - ulps;
}

Num Exp(const Num& argument) {
    const Num x = ToDouble(argument);
    const Num r = DoubleResult([&](mpfr_ptr t) { return mpfr_exp(t, x.get(), MPFR_RNDN); });
    if (r.IsInf() && x.IsFinite()) Notice("exp", "OVERFLOW");
    return r;
}

namespace {

template <typename Op>
Num Logarithm(const char* name, const Num& argument, Op op) {
    const Num x = ToDouble(argument);
    if (x.IsNan()) return x;
    if (x.IsNegative() && !x.IsZero()) {
        Notice(name, "DOMAIN");
        return Num::NotANumber();
    }
    if (x.IsZero()) {
        Notice(name, "SING");
        Num r;
        mpfr_set_inf(r.get(), -1);
        return r;
    }
    return DoubleResult([&](mpfr_ptr t) { return op(t, x.get(), MPFR_RNDN); });
}

}  // namespace

Num Ln(const Num& x) { return Logarithm("log", x, mpfr_log); }
Num Log10(const Num& x) { return Logarithm("log10", x, mpfr_log10); }

NoticeScope::NoticeScope(std::vector<std::string>& into) : previous_(gNotices) { gNotices = &into; }
NoticeScope::~NoticeScope() { gNotices = previous_; }

}  // namespace olvref
