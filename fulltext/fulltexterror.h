#pragma once
// The full-text index's own error: an index that is missing, damaged,
// truncated or of another format, or that cannot be written. Its message
// names the index's folder and what is wrong, for the user to read; Xapian's
// exceptions never leave this library.

#include "base/errors.h"

namespace slovar::fulltext {

class FullTextError : public Error {
public:
    using Error::Error;
};

}  // namespace slovar::fulltext
