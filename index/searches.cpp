#include "searches.h"
