#pragma once

// The program's three analysis runs, driven with scripted answers and
// recorded in the reference's shape (tests/reference/Reference.h), so that
// tests compare the two record for record. The only place the tests call
// the runs for that comparison.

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

}  // namespace olv::test
