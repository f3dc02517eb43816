// Stands in until the format readers exist.
#include "readers.h"
namespace slovar::import {
Source readDsl(const std::string& path) { throw ImportError(path + ": DSL is not read yet"); }
Source readStarDict(const std::string& path) { throw ImportError(path + ": StarDict is not read yet"); }
Source readDictd(const std::string& path) { throw ImportError(path + ": dictd is not read yet"); }
Source readMythes(const std::string& path) { throw ImportError(path + ": MyThes is not read yet"); }
}  // namespace slovar::import
