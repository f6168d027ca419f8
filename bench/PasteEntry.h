#pragma once

#include <string>

namespace bench {

// Entering a full sample (499 values) through the real prompt dialog, two
// ways side by side in one offscreen process: typed, each value typed into
// its own prompt and accepted with "OK"; pasted, the column pasted into the
// first prompt and accepted once. `repeats` alternating pairs; prints
// "paste_entry TYPED_NS PASTED_NS" per pair. Non-zero when an entry did not
// store exactly the values given.
int PasteEntryMain(int values, int repeats);

// Runs PasteEntryMain in a child process and prints the figures as rows of
// their own table, the ratio pasted / typed against its goal (< 0.1).
void MeasurePasteEntry(int repeats);

}  // namespace bench
