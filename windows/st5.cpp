#include "windows/st5.h"
