#include "loadwordindex.h"
