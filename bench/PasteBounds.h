#pragma once

namespace bench {

// A huge clipboard pasted into the first prompt of a basic statistics entry,
// through the real dialog, offscreen: "1<TAB>" cells or bare tabs (empty
// cells). Prints "paste_bounds PASTE_S OK_S IDLE_KIB PEAK_KIB AFTER_KIB":
// the freeze of the paste (Ctrl+V until the edit is back), of "OK" (the click
// until the entry has returned), the resident memory before the clipboard is
// set, its peak from then on and what is left after the run.
int PasteBoundsMain(long long cells, bool tabsOnly);

// Runs PasteBoundsMain in a fresh child process for 1 M, 5 M and 100 M cells
// and prints the table.
void MeasurePasteBounds();

}  // namespace bench
