#include "toolkit/Picture.h"
