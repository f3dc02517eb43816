#include "pageload.h"
