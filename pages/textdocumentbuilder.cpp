#include "textdocumentbuilder.h"
