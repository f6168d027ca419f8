#include "toolkit/ErrorDisplay.h"
