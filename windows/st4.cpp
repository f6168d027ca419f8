#include "windows/st4.h"
