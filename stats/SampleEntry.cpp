#include "stats/SampleEntry.h"
