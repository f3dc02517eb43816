#include "import/lexicon/lexiconfiles.h"

#include <cerrno>
#include <cstring>

#include "base/readonlyfile.h"
#include "import/lexicon/lexiconerror.h"

namespace slovar::lexicon {

namespace {

// Twelve times the largest file az ships: room for a bigger lexicon, and a
// stray huge file is refused before memory is taken for it.
constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

}  // namespace

std::string readLexiconFile(const std::filesystem::path& file) {
    ReadOnlyFile in(file.string());
    if (!in.isOpen())
        throw LexiconError(file, in.openError() != 0 ? std::strerror(in.openError()) : "is not a regular file");
    if (in.size() > kMaxFileSize)
        throw LexiconError(file, "is too large for a lexicon file");
    std::string bytes(in.size(), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = in.read(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            throw LexiconError(file, std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace slovar::lexicon
