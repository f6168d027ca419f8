#include "stats/Trend.h"
