// The regression analysis: X and Y pairs until "STOP", the data on both
// charts, the straight line with its correlation, the moment listings of X
// and Y, the line's curve, then the five linearised formulas.
#include "tests/reference/Run.h"

namespace olvref {
namespace {

constexpr const char* kRule = "--------------------";

// The nine single sums of one pass, of the pairs as added (raw) and of the
// pairs less the first pair of the pass (shifted).
struct NineSums {
    PowerSums4 u, v;
    Num uv;
};
// Both sets of sums grow together through AddPair. The shifted set serves the correlation, the
// slope and the central moments, the raw set the intercept and the plain moments. The origin is
// fixed by the first pair, so each pass needs a fresh PassSums.
struct PassSums {
    NineSums raw, shifted;
    Num originU, originV;
    bool started = false;
};

void AddTerms(NineSums& s, const Num& u, const Num& v) {
    AddPowers(s.u, u);
    AddPowers(s.v, v);
    // The product and the addition run in extended precision; only the new total is rounded to
    // single, so the order in which pairs are added can change the last digits.
    s.uv = ToSingle(u * v + s.uv);
}

void AddPair(PassSums& s, const Num& u, const Num& v) {
    if (!s.started) {
        s.originU = u;
        s.originV = v;
        s.started = true;
    }
    AddTerms(s.raw, u, v);
    // The difference is rounded to single before its powers are taken. The first pair contributes
    // zeros to the shifted sums.
    AddTerms(s.shifted, ToSingle(u - s.originU), ToSingle(v - s.originV));
}

struct Fit {
    Num r, a, b, p;
};

// r from the shifted sums; the caller shows it before the coefficients.
Fit Correlation(const PassSums& s, std::int32_t count) {
    const Num n(count);
    const NineSums& d = s.shifted;
    Fit f;
    f.p = ToSingle(d.u.s1 * d.v.s1 - n * d.uv);
    const Num cuv = ToSingle(d.uv - d.u.s1 * d.v.s1 / n);
    const Num cuu = ToSingle(d.u.s2 - d.u.s1 * d.u.s1 / n);
    const Num cvv = ToSingle(d.v.s2 - d.v.s1 * d.v.s1 / n);
    const Num q = ToSingle(cuu * cvv);
    const Num root = ToSingle(Sqrt(q));
    f.r = ToSingle(cuv / root);
    return f;
}

// The slope from P and the shifted D, the intercept from the raw sums.
void Coefficients(const PassSums& s, std::int32_t count, Fit& f) {
    const Num n(count);
    const NineSums& d = s.shifted;
    const Num denominator = ToSingle(d.u.s1 * d.u.s1 - n * d.u.s2);
    f.a = ToSingle(f.p / denominator);
    const Num bigB = ToSingle(s.raw.v.s1 - f.a * s.raw.u.s1);
    f.b = ToSingle(bigB / n);
}

void ListMoments(Run& run, const std::string& memo, const Moments& m) {
    const std::pair<const char*, const Num*> lines[] = {
        {"m1=", &m.m1}, {"m2=", &m.m2}, {"m3=", &m.m3}, {"m4=", &m.m4}, {"M2=", &m.M2},
        {"M3=", &m.M3}, {"M4=", &m.M4}, {"D=", &m.D},   {"D0=", &m.D0}, {"A=", &m.A},
        {"E=", &m.E},   {"U3=", &m.U3}, {"U4=", &m.U4},
    };
    for (const auto& [prefix, value] : lines) run.Line(memo, prefix + run.Text(*value));
}

enum class Kind { Reciprocal, Hyperbola, Rational, Power, Exponential };

struct Formula {
    Kind kind;
    const char* name;
    const char* series;
    std::uint32_t colour;
};

// The table order is the order in which the formulas are fitted and written to Memo3; the series
// numbers do not follow it.
const Formula kFormulas[] = {
    {Kind::Reciprocal, " зависимость 1/(ax+b)", "Series5", kYellow},
    {Kind::Hyperbola, " зависимость b+a/x", "Series6", kBlue},
    {Kind::Rational, " зависимость x/(ax+b)", "Series4", kWhite},
    {Kind::Power, " зависимость b*aEx", "Series7", kGray},
    {Kind::Exponential, " зависимость b*eEax", "Series8", kBlue},
};

void FitFormula(Run& run, const Formula& f, const std::vector<Num>& x, const std::vector<Num>& y,
                const std::vector<std::string>& labels) {
    const auto count = static_cast<std::int32_t>(x.size());
    const Num one(1);
    const Num ten(10);
    PassSums sums;
    for (std::size_t i = 0; i < x.size(); ++i) {
        Num u = x[i], v = y[i];
        // Each formula is turned into a straight line v = a*u + b: 1/y against x, y against 1/x,
        // x/y against x, and the decimal or natural logarithm of y against x. A zero y faults in
        // the first formula and a zero x in the second, which ends the run and skips the formulas
        // after it.
        switch (f.kind) {
            case Kind::Reciprocal: v = ToSingle(one / y[i]); break;
            case Kind::Hyperbola: u = ToSingle(one / x[i]); break;
            case Kind::Rational: v = ToSingle(x[i] / y[i]); break;
            case Kind::Power: v = ToSingle(Log10(y[i])); break;
            case Kind::Exponential: v = ToSingle(Ln(y[i])); break;
        }
        AddPair(sums, u, v);
    }
    Fit fit = Correlation(sums, count);
    run.Line("Memo3", "r=" + run.Text(fit.r));
    Coefficients(sums, count, fit);
    // The curve below is computed from the straight line's own coefficients, so they are kept
    // before fit is converted for display.
    const Num lineA = fit.a, lineB = fit.b;
    if (f.kind == Kind::Power) {
        // The fit gave the logarithms of a and b. With lineA = 1 and lineB = 2 the texts show a =
        // 10 and b = 100, and the curve at x = 1 is 10^3 = 1000, the same as 100 * 10^1.
        fit.a = ToSingle(Pow(ten, lineA));
        fit.b = ToSingle(Pow(ten, lineB));
    } else if (f.kind == Kind::Exponential) {
        // Only b was fitted as a logarithm here; the slope already is the a of the exponent.
        fit.b = ToSingle(Exp(lineB));
    }
    run.Line("Memo3", "a=" + run.Text(fit.a));
    run.Line("Memo3", "b=" + run.Text(fit.b));
    run.Line("Memo3", f.name);
    run.Line("Memo3", kRule);

    for (std::size_t i = 0; i < x.size(); ++i) {
        Num c;
        switch (f.kind) {
            case Kind::Reciprocal: c = ToSingle(one / (lineA * x[i] + lineB)); break;
            case Kind::Hyperbola: c = ToSingle(lineA / x[i] + lineB); break;
            case Kind::Rational: c = ToSingle(x[i] / (lineA * x[i] + lineB)); break;
            // The exponent is rounded to double first because the math library functions take
            // double arguments.
            case Kind::Power: c = ToSingle(Pow(ten, ToDouble(lineA * x[i] + lineB))); break;
            case Kind::Exponential: c = ToSingle(Exp(ToDouble(lineA * x[i] + lineB))); break;
        }
        run.Plot(f.series, c, labels[i], f.colour);
    }
}

}  // namespace

RunRecord RegressionRun(const std::vector<Answer>& answers, const std::string& separator) {
    Run run(answers, "Form3", separator);
    return run.Finish([&] {
        std::vector<Num> y;
        // The callback asks for Y right after each stored X, which keeps x and y the same length
        // and paired by index. Only the X prompt ends the entry: a Y answer goes straight to Read
        // without a test for STOP.
        const std::vector<Num> x =
            EnterValues(run, "введите очередное значение X", [&](std::int32_t i) {
                const std::string text =
                    run.Ask("Введите очередное значение Y", "Введите Y", IntegerText(i));
                y.push_back(ToSingle(run.Read(text)));
            });
        const auto count = static_cast<std::int32_t>(x.size());
        std::vector<std::string> labels;
        // The X texts label the points of all eight series.
        for (const Num& value : x) labels.push_back(run.Text(value));

        PassSums sums;
        for (std::size_t i = 0; i < x.size(); ++i) {
            run.Plot("Series1", y[i], labels[i], kRed);
            run.Plot("Series3", y[i], labels[i], kRed);
            AddPair(sums, x[i], y[i]);
        }

        Fit fit = Correlation(sums, count);
        // Written before Coefficients runs, so r stays in the record even if that step faults.
        run.Line("Memo3", "r=" + run.Text(fit.r));
        Coefficients(sums, count, fit);
        run.Line("Memo3", "a=" + run.Text(fit.a));
        run.Line("Memo3", "b=" + run.Text(fit.b));
        run.Line("Memo3", "Линейной зависимости");
        run.Line("Memo3", kRule);

        // The moments reuse the sums of the straight line's pass, whose origins are the first X
        // and the first Y.
        const Moments xMoments = MomentsOf(sums.raw.u, sums.shifted.u, count);
        const Moments yMoments = MomentsOf(sums.raw.v, sums.shifted.v, count);
        if (xMoments.nearTie) run.NearTie("Form3/Memo1");
        if (yMoments.nearTie) run.NearTie("Form3/Memo2");
        ListMoments(run, "Memo1", xMoments);
        ListMoments(run, "Memo2", yMoments);

        for (std::size_t i = 0; i < x.size(); ++i)
            run.Plot("Series2", ToSingle(fit.a * x[i] + fit.b), labels[i], kGreen);

        // Each formula writes its Memo3 lines and then its whole curve before the next one starts.
        for (const Formula& f : kFormulas) FitFormula(run, f, x, y, labels);
    });
}

}  // namespace olvref
