#include "stats/LineFit.h"
