#include "readers.h"
namespace slovar::import {
std::optional<Format> formatByName(const std::string&) { return std::nullopt; }
std::optional<Format> formatOfPath(const std::string&) { return std::nullopt; }
Source readSource(Format, const std::string& path) { throw ImportError(path + ": not read yet"); }
}  // namespace slovar::import
