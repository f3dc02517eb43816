#include "pagelisting.h"
