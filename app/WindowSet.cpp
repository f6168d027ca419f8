#include "app/WindowSet.h"
