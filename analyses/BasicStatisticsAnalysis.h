#pragma once

#include "core/Prompt.h"
#include "core/Sinks.h"

namespace olv {

// Where a basic statistics run writes: the values as entered, the eighteen
// statistics (each the text of one field, overwritten by every run), the
// normality conclusion and the deviations from the mean.
struct BasicStatisticsOutput {
    PointSink values;
    TextSink m1, m2, m3, m4;  // raw moments
    TextSink M2, M3, M4;      // central moments
    TextSink mean;            // m1 once more
    TextSink N;
    TextSink D;                  // variance, the value of M2
    TextSink standardDeviation;  // the square root of M2 in double precision
    TextSink D0;                 // unbiased variance
    TextSink A, E;               // skewness and excess
    TextSink U3, U4;             // their standard errors
    TextSink MIN, MAX;
    LineSink conclusions;
    PointSink deviationBars;
    PointSink deviationLine;
};

// The basic statistics run: asks through `prompt` for values until STOP, plots each value as
// its power sums are formed, writes the statistics in the order A, E, m2, D0,
// U3, U4, m3, m4, m1, the standard deviation, M2, D, M3, N, M4, the mean, MIN,
// MAX, appends the normality conclusion and plots the deviations from the
// mean. An error ends the run where it arises, after what was written.
void RunBasicStatistics(Prompt& prompt, const BasicStatisticsOutput& out);

}  // namespace olv
