#pragma once
// The full-text index's own error: an index that is missing, damaged,
// truncated or of another format, or that cannot be written. Its message
// names the index's folder and what is wrong, for the user to read; Xapian's
// exceptions never leave this library.

#include <string>

#include "base/errors.h"

namespace slovar::fulltext {

class FullTextError : public Error {
public:
    using Error::Error;
};

// The error of an index found damaged: what names what is wrong with it.
inline FullTextError damagedIndex(const std::string& folder, const std::string& what) {
    return FullTextError("The full-text index " + folder + " is damaged or incomplete (" + what + ")");
}

// The error of an index that cannot be written in folder (one that exists,
// never a work folder already cleared away), with the cause.
inline FullTextError cannotWrite(const std::string& folder, const std::string& cause) {
    return FullTextError("Cannot write the full-text index in " + folder + ": " + cause);
}

}  // namespace slovar::fulltext
