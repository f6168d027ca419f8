#include "windows/Unit1.h"
