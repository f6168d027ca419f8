#include "toolkit/PromptDialog.h"
