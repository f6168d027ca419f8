#include "stats/EmpiricalFormulas.h"
