#include "vieweroffsets.h"
