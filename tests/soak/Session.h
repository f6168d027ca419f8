#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Built with AddressSanitizer: resident memory is then mostly the sanitizer's.
#if defined(__SANITIZE_ADDRESS__)
#define OLVESTRA_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OLVESTRA_SOAK_SANITIZED 1
#endif
#endif

namespace olv::soak {

struct Options {
    std::uint64_t seed = 20260108;
    int runs = 300;
    int only = 0;      // replay this run alone (1-based) on fresh windows; 0: the session
    int dialogs = 10;  // percent of the short runs answered in the real dialogs
    std::string separator = ".";
    int checkpoint = 25;  // runs between two checks of everything held
    std::string program = "soak_test";
};

// Resident memory after a run, beside how many chart points and memo lines
// the windows were given up to then (by the runs, and by the user's typing).
// The user may delete lines again; memory need not shrink for that.
struct MemorySample {
    int run = 0;
    long long resident = 0;  // bytes
    long long points = 0;
    long long lines = 0;
};

struct Report {
    std::vector<std::string> failures;  // each names its seed, run and replay
    int runs = 0;
    int dialogRuns = 0;
    int taggedRuns = 0;  // runs whose answers alone decided the error due
    long long prompts = 0;
    std::map<std::string, int> outcomes;  // "<analysis>: <how it ended>"
    std::vector<MemorySample> memory;
    double seconds = 0;
    long long points = 0, lines = 0, replots = 0;
    int typed = 0;  // edits the user made in the memos between runs
};

// The whole session on a fresh window set (the application object must
// exist). Every run is judged; what fails goes into the report.
Report RunSession(const Options& options);

// Should the process die, the standard error stream names the run and how
// to replay it.
void InstallDeathNotes();

}  // namespace olv::soak
