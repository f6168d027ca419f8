#pragma once

#include <string>
#include <vector>

namespace bench {

// The child processes the benchmark starts; each prints its figures, one
// "key value..." line each, on standard output, and returns non-zero when a
// run did not do its work (an error shown, a prompt unanswered, output that
// differs from run to run).

// One afternoon in one process: the window set offscreen, then `runs`
// consecutive full-size runs of the trend, the basic statistics and the
// regression, each clicked on its window's "Button1" and timed until the
// window is updated and painted. After the runs in `marks`, the window's
// repaint floor (and, given a folder for `snapshots`, a picture of the window
// there). At the end, the peak resident memory. Given `only` ("trend",
// "basic" or "regression"), that analysis alone, for profiling one of them.
int SessionMain(int runs, const std::vector<int>& marks, const std::string& snapshots = "",
                const std::string& only = "");

// The heap retained per chart point and per memo line, over `count` of each.
int MemoryMain(int count);

}  // namespace bench
