#include "paging.h"
