#include "textfind.h"
