#include "richdocument.h"
