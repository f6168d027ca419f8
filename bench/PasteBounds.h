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

// The program's windows on a real X server, the clipboard held by another
// program: a basic statistics run whose first prompt takes it with Ctrl+V and
// "OK". Prints "paste_held IDLE_KIB PEAK_KIB AFTER_KIB": the resident size
// before the run, its peak during it and the resident size after it.
int PasteHeldMain();

// Runs PasteBoundsMain in a fresh child process for 1 M and 5 M cells, 5 M
// cells in columns and 100 M empty cells, and prints the table.
void MeasurePasteBounds();

// Runs PasteHeldMain with the clipboard held by xclip (fed from a file, as
// UTF8_STRING and as "text/plain;charset=utf-8") on the X server of DISPLAY:
// 5 M cells, 2.5 M rows "year<TAB>value" and 100 M empty cells, each in
// `repetitions` fresh child processes, and prints the resident size before
// the run, the peak above it and what is left above it, as medians with min
// and max, against the goals (under 100 and 200 MiB).
void MeasurePasteBoundsHeld(int repetitions);

}  // namespace bench
