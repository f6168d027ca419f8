#include "toolkit/HintTracker.h"
