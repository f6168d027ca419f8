#include "stats/SampleMoments.h"
