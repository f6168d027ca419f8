#pragma once

// The program's three analysis runs, driven with scripted answers and
// recorded in the reference's shape (tests/reference/Reference.h), so that
// tests compare the two record for record. The only place the tests call
// the runs for that comparison.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/reference/Reference.h"

namespace olv::test {

// Each run answers its prompts from `answers` (nullopt: Cancel; "STOP" once
// they are used up), with `separator` as the user's decimal separator; the
// error that ends a run is recorded by its message.
olvref::RunRecord ProgramTrendRun(const std::vector<olvref::Answer>& answers,
                                  const std::string& separator);
olvref::RunRecord ProgramBasicStatisticsRun(const std::vector<olvref::Answer>& answers,
                                            const std::string& separator);
olvref::RunRecord ProgramRegressionRun(const std::vector<olvref::Answer>& answers,
                                       const std::string& separator);

// The program's worded conclusions and growth exponent on their own, for the
// boundary tables: the strength line of a rate of increase P, whether P counts
// as rising, the normality lines of A, E, U3, U4, and e(n).
std::string ProgramTrendStrength(float p);
bool ProgramIsRising(float p);
std::vector<std::string> ProgramNormality(float a, double e, double u3, double u4);
double ProgramGrowthExponent(std::int32_t n);

}  // namespace olv::test
