/*
 * Carries one sample from the questions to the charts. Entry fills a single buffer, one pass over
 * it plots the values and builds the sums, and the finished moments supply the text of each field
 * through a table. The conclusion comes next, and last a second pass over the same buffer plots
 * each value's distance from the mean.
 */
#include "analyses/BasicStatisticsAnalysis.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "analyses/MomentTexts.h"
#include "analyses/ValueEntry.h"
#include "core/Conversions.h"
#include "core/FloatFaults.h"
#include "stats/SampleMoments.h"

namespace olv {
namespace {

std::string Number(long double value) { return NumberToText(value); }

// The statistics in the order a run writes them, each with its text. The
// standard deviation is taken when its field is written, not before.
struct FieldRow {
    // A pointer to member keeps the table constant and free of any one output; the run binds it to
    // its own.
    TextSink BasicStatisticsOutput::*field;
    std::string (*text)(const SampleMoments&);
};
using Out = BasicStatisticsOutput;
// Row order is write order. A fault in the standard deviation, the tenth row, leaves nine fields
// written and the last eight untouched by this run.
const FieldRow kFieldRows[] = {
    {&Out::A, [](const SampleMoments& m) { return Number(m.A); }},
    {&Out::E, [](const SampleMoments& m) { return Number(m.E); }},
    {&Out::m2, [](const SampleMoments& m) { return Number(m.m2); }},
    {&Out::D0, [](const SampleMoments& m) { return Number(m.D0); }},
    {&Out::U3, [](const SampleMoments& m) { return Number(m.U3); }},
    {&Out::U4, [](const SampleMoments& m) { return Number(m.U4); }},
    {&Out::m3, [](const SampleMoments& m) { return Number(m.m3); }},
    {&Out::m4, [](const SampleMoments& m) { return Number(m.m4); }},
    {&Out::m1, [](const SampleMoments& m) { return Number(m.m1); }},
    {&Out::standardDeviation, [](const SampleMoments& m) { return Number(StandardDeviation(m)); }},
    {&Out::M2, [](const SampleMoments& m) { return Number(m.M2); }},
    {&Out::D, [](const SampleMoments& m) { return Number(m.D); }},
    {&Out::M3, [](const SampleMoments& m) { return Number(m.M3); }},
    {&Out::N, [](const SampleMoments& m) { return IntegerToText(m.N); }},
    {&Out::M4, [](const SampleMoments& m) { return Number(m.M4); }},
    {&Out::mean, [](const SampleMoments& m) { return Number(m.m1); }},
    {&Out::MIN, [](const SampleMoments& m) { return Number(m.MIN); }},
    {&Out::MAX, [](const SampleMoments& m) { return Number(m.MAX); }},
};

}  // namespace

void RunBasicStatistics(Prompt& prompt, const BasicStatisticsOutput& out) {
    SampleBuffer sample;
    const std::int32_t n = EnterValuesUntilStop(prompt, "введите очередное значение", sample);
    // Values sit at 1 to n, so the value's number is its index and slot 0 is not read.
    auto x = [&sample](std::int32_t i) { return sample.value[static_cast<std::size_t>(i)]; };

    // Each value is plotted before it enters the sums, so an overflow leaves
    // its point on the chart.
    SampleMomentsPhase1 phase1;
    // When STOP is the first answer n is 0: both loops are skipped and Finish works on empty sums.
    for (std::int32_t i = 1; i <= n; ++i) {
        out.values(x(i), IntegerToText(i), clRed);
        phase1.Add(x(i));
    }
    const SampleMoments moments = phase1.Finish();

    // The text is formed before the sink is called, so a failed calculation leaves its own field
    // unwritten too.
    for (const FieldRow& row : kFieldRows) (out.*row.field)(row.text(moments));

    WriteNormalityConclusion(moments, out.conclusions);

    for (std::int32_t i = 1; i <= n; ++i) {
        // Narrowed to float once, after the subtraction: the values 1, 2 and 6 have the mean 3 and
        // plot as -2, -1 and 3.
        const float deviation = Single(Ext(x(i)) - moments.m1);
        const std::string label = IntegerToText(i);
        out.deviationBars(deviation, label, clRed);
        out.deviationLine(deviation, label, clRed);
    }
}

}  // namespace olv
