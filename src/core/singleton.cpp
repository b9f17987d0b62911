#include "core/singleton.h"
