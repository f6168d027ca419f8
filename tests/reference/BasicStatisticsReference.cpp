// The basic statistics analysis: values until "STOP", plotted as they enter
// the power sums, the moment statistics in eighteen edits, the normality
// conclusion and the deviations from the mean on two charts.
#include "tests/reference/Run.h"

namespace olvref {
namespace {

constexpr const char* kDeparts = "Закон распределения чисел можно отличным от нормального";
constexpr const char* kNormal = "Закон распределения чисел можно считать нормальным";

// The first conclusion line: magnitudes of A and E against half their
// standard errors, each half stored as single.
const char* Normality(const Num& a, const Num& e, const Num& u3, const Num& u4) {
    const Num half = Num(1) / Num(2);
    const Num v = ToSingle(half * u3);
    const Num w = ToSingle(half * u4);
    // Equality counts as departing, since both tests use >=. With three values U4 is 0, so w is 0
    // and the second test holds for whatever number E is; a not-a-number in either test raises a
    // Fault instead.
    return (Abs(a) >= v || Abs(e) >= w) ? kDeparts : kNormal;
}

}  // namespace

std::string NormalityOf(float a, double e, double u3, double u4) {
    return Normality(Num::Exact(a), Num::Exact(e), Num::Exact(u3), Num::Exact(u4));
}

RunRecord BasicStatisticsRun(const std::vector<Answer>& answers, const std::string& separator) {
    Run run(answers, "Form2s", separator);
    return run.Finish([&] {
        const std::vector<Num> x = EnterValues(run, "введите очередное значение");
        const auto count = static_cast<std::int32_t>(x.size());

        PowerSums4 raw, shifted;
        Num origin, low, high;
        for (std::int32_t i = 1; i <= count; ++i) {
            const Num& value = x[static_cast<std::size_t>(i - 1)];
            run.Plot("Series1", value, IntegerText(i), kRed);
            // The origin must be set before the shifted sums below use it; the first value's own
            // shifted terms are therefore 0.
            if (i == 1) origin = low = high = value;
            AddPowers(raw, value);
            AddPowers(shifted, ToSingle(value - origin));
            if (value < low) low = value;
            if (value > high) high = value;
        }
        // An empty entry faults here on 0/0, a single value at D0 and a sample of equal values at
        // A, so such a run keeps its Series1 points but writes no edit.
        const Moments m = MomentsOf(raw, shifted, count);
        // Edits 6, 7, 13 and 14 show M3, M4, A and E; Memo1 is named too because its conclusion is
        // drawn from A and E.
        if (m.nearTie)
            for (const char* t :
                 {"Form2s/Edit6", "Form2s/Edit7", "Form2s/Edit13", "Form2s/Edit14", "Form2s/Memo1"})
                run.NearTie(t);

        // FirstDifference compares edits by position, so the order of these writes is part of the
        // result.
        run.Edit("Edit13", run.Text(m.A));
        run.Edit("Edit14", run.Text(m.E));
        run.Edit("Edit1", run.Text(m.m2));
        run.Edit("Edit12", run.Text(m.D0));
        run.Edit("Edit15", run.Text(m.U3));
        run.Edit("Edit16", run.Text(m.U4));
        run.Edit("Edit2", run.Text(m.m3));
        run.Edit("Edit3", run.Text(m.m4));
        run.Edit("Edit4", run.Text(m.m1));
        run.Edit("Edit11", run.Text(ToDouble(Sqrt(m.M2))));
        run.Edit("Edit5", run.Text(m.M2));
        run.Edit("Edit10", run.Text(m.D));
        run.Edit("Edit6", run.Text(m.M3));
        run.Edit("Edit9", IntegerText(m.n));
        run.Edit("Edit7", run.Text(m.M4));
        run.Edit("Edit8", run.Text(m.m1));
        run.Edit("Edit17", run.Text(low));
        run.Edit("Edit18", run.Text(high));

        run.Line("Memo1", Normality(m.A, m.E, m.U3, m.U4));
        // This adds a second line after the one above and does not replace it.
        if (m.A == Num(0) && m.E == Num(0)) run.Line("Memo1", kNormal);

        for (std::int32_t i = 1; i <= count; ++i) {
            // Measured from the mean already rounded to single, so the deviations need not add up
            // to exactly zero.
            const Num d = ToSingle(x[static_cast<std::size_t>(i - 1)] - m.m1);
            run.Plot("Series2", d, IntegerText(i), kRed);
            run.Plot("Series3", d, IntegerText(i), kRed);
        }
    });
}

}  // namespace olvref
