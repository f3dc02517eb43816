#include "readers.h"
namespace slovar::import {
Source readTsv(const std::string& path) { throw ImportError(path + ": TSV is not read yet"); }
}  // namespace slovar::import
