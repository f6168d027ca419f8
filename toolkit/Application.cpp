#include "toolkit/Application.h"
