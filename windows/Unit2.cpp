#include "windows/Unit2.h"
