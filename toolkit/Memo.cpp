#include "toolkit/Memo.h"
