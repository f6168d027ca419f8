#include "toolkit/ChartSeries.h"
