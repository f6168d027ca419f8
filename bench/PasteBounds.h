#pragma once

#include <string>

namespace bench {

// A huge clipboard pasted into the first prompt of a basic statistics entry,
// through the real dialog, offscreen: "1<TAB>" cells, bare tabs (empty cells)
// or rows of five columns (`kind` "cells", "tabs", "columns"). Prints
// "paste_bounds PASTE_S OK_S IDLE_KIB PEAK_KIB AFTER_KIB": the freeze of the
// paste (Ctrl+V until the edit is back), of "OK" (the click until the entry
// has returned), the resident memory before the clipboard is set, its peak
// from then on and what is left after the run.
int PasteBoundsMain(long long cells, const std::string& kind);

// Runs PasteBoundsMain in a fresh child process for 1 M and 5 M cells, 5 M
// cells in columns and 100 M empty cells, and prints the table.
void MeasurePasteBounds();

}  // namespace bench
