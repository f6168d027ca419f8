#include "windows/st6.h"
