#include "wordindex.h"
