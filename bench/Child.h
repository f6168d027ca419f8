#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// A finished child process: its exit status, what it printed on standard
// output (when asked for) and its wall time from start to exit.
struct ChildResult {
    bool ok = false;  // exited with status 0
    std::string output;
    double seconds = 0;
};

// Starts a program with the current environment plus `env`, waits for it.
// Standard error passes through unless `quiet`.
ChildResult RunChild(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env, bool captureOutput,
                     bool quiet = false);

// Starts a program in the background (its standard streams on /dev/null,
// the current environment) and returns its process id, or -1.
int StartBackground(const std::vector<std::string>& argv);

// Ends a program StartBackground started and waits for it.
void StopBackground(int pid);

// The program's own executable and the folder it is in.
std::string SelfPath();
std::string SelfDirectory();

// The full path of a program found on PATH, or "".
std::string FindOnPath(const std::string& name);

}  // namespace bench
