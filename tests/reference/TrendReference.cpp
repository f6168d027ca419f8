// The trend analysis: the period, one value per year, the least-squares line
// over the year numbers 1..n, the growth factor and rate of increase, and the
// worded conclusions.
#include <cmath>

#include "tests/reference/Run.h"

namespace olvref {
namespace {

constexpr const char* kCaption = "Введите";

// The growth exponent's decimals for n = 2..30.
const char* const kTabled[] = {
    "1",        "0.5",         "0.333333", "0.25",      "0.2",        "0.166666",
    "0.1428",   "0.125",       "0.11111",  "0.1",       "0.0909",     "0.0833333",
    "0.076923", "0.071428",    "0.066666", "0.0625",    "0.0588235",  "0.0555555",
    "0.052631", "0.05",        "0.04762",  "0.0454545", "0.0434782",  "0.04166666",
    "0.04",     "0.038461538", "0.037037", "0.035714",  "0.03448275",
};

// The table is indexed from n = 2, so n must be at least 2. Its short decimals are deliberate
// values, not 1/(n-1): n = 4 gives 0.333333, and from n = 31 on the nearest double of the fraction
// is used.
Num Exponent(long n) {
    if (n <= 30) return Num::DoubleFromDecimal(kTabled[n - 2]);
    return Num::DoubleQuotient(1, n - 1);
}

// Graded by |P|: up to 1, 2, 3, 5, and above.
const char* Strength(const Num& p) {
    // Each limit belongs to the lower class: a size of exactly 5 is still "выраженая". A
    // not-a-number faults in the first comparison.
    const Num size = Abs(p);
    if (size <= Num(1)) return "тенденция стабильная";
    if (size <= Num(2)) return "тенденция слабо выраженая";
    if (size <= Num(3)) return "тенденция умеренно выраженая";
    if (size <= Num(5)) return "тенденция выраженая";
    return "тенденция резко выраженая";
}

}  // namespace

double TrendExponent(std::int32_t n) { return Exponent(n).ToHostDouble(); }

std::string TrendStrengthOf(float p) { return Strength(Num::Exact(p)); }

bool TrendRisingOf(float p) { return Num::Exact(p) >= Num(0); }

RunRecord TrendRun(const std::vector<Answer>& answers, const std::string& separator) {
    Run run(answers, "Form1", separator);
    return run.Finish([&] {
        const std::int64_t first =
            ReadInteger(run.Ask(kCaption, "Введите с какого года производить анализ", "1999"));
        const std::int64_t last =
            ReadInteger(run.Ask(kCaption, "Введите по какой года производить анализ", "2002"));
        // Both end years count, so 2000 to 2002 is 3. A count below 2 is not rejected here: it
        // passes through the sums and ends as 0/0 in the divisions for the slope, before Exponent
        // is called.
        const std::int64_t count = last - first + 1;
        if (count > 499) throw Fault{"Период анализа не может превышать 499 лет"};

        std::vector<Num> y(1);  // y[i] for year number i
        for (std::int64_t i = 1; i <= count; ++i) {
            // The year itself is offered as the default, so a cancelled prompt enters the year
            // number as the value.
            const std::string text = run.Ask(kCaption, "Введите заболеваемость за очередной год",
                                             IntegerText(first + i - 1));
            y.push_back(ToSingle(run.Read(text)));
        }

        Num sx, sy, sxy, sxx;
        for (long i = 1; i <= count; ++i) {
            // Each running sum is cut to single at every step while the product and addition stay
            // extended. Summing in higher precision and rounding once would change the last digits
            // shown for long periods.
            sxy = ToSingle(Num(i) * y[i] + sxy);
            sx = ToSingle(Num(i) + sx);
            sy = ToSingle(sy + y[i]);
            sxx = ToSingle(Num(i * i) + sxx);
        }
        const Num n(static_cast<long>(count));
        // For 10, 12, 14 the sums are sx = 6, sy = 36, sxy = 76, sxx = 14, so b = (76 - 72) / (14
        // - 12) = 2 and a = (36 - 12) / 3 = 8.
        const Num numerator = sxy - sx * sy / n;
        const Num denominator = sxx - sx * sx / n;
        const Num b = ToSingle(numerator / denominator);
        const Num a = ToSingle((sy - b * sx) / n);

        std::vector<Num> trend(1), deviation(1);
        for (long i = 1; i <= count; ++i) {
            trend.push_back(ToSingle(Num(i) * b + a));
            deviation.push_back(ToSingle(y[i] - trend[i]));
        }

        for (long i = 1; i <= count; ++i) {
            const std::string year = IntegerText(first + i - 1);
            run.Line("Memo1", year);
            run.Line("Memo2", run.Text(y[i]));
            run.Line("Memo3", run.Text(trend[i]));
            run.Line("Memo4", run.Text(deviation[i]));
            run.Plot("Series1", y[i], year, kRed);
            run.Plot("Series2", trend[i], year, kGreen);
        }
        run.Line("Memo5", "a=" + run.Text(a));
        run.Line("Memo5", "b=" + run.Text(b));

        // Computed after the yearly columns and coefficients are written, so a zero first trend
        // value faults with those lines already in the record.
        const Num ratio = ToDouble(trend[count] / trend[1]);
        const Num exponent = Exponent(static_cast<long>(count));
        const Num k = Pow(ratio, exponent);
        // So close to a tie the last bit of a platform's pow may differ. Memo7 is marked too,
        // because its wording follows from the same k.
        if (k.IsFinite() && PowNearDoubleTie(ratio, exponent, 0.02)) {
            run.NearTie("Form1/Memo6");
            run.NearTie("Form1/Memo7");
        }
        const Num hundred(100);
        const Num p = ToSingle(k * hundred - hundred);
        run.Line("Memo6", run.Text(k));
        run.Line("Memo6", "темп прироста =");
        run.Line("Memo6", run.Text(p));

        // Zero counts as rising. When k is not a number this comparison faults before a conclusion
        // is written, though Memo6 already holds its lines.
        run.Line("Memo7", p >= Num(0) ? "Заболеваемость имеет тенденцию к повышению"
                                      : "Заболеваемость имеет тенденцию к снижению");
        run.Line("Memo7", Strength(p));
    });
}

}  // namespace olvref
