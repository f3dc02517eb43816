/*
 * Answers lemma and pattern queries from a forms file that is opened at the first query, not at
 * construction. The reader gets its bytes through a fetch function, which either copies them with
 * pread or points into a memory mapping. Damage found while opening or during a later query goes
 * through giveUp, after which queries find nothing and problem tells why.
 */
#include "forms/formsfile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/readonlyfile.h"
#include "forms/crosswordform.h"
#include "forms/formsformat.h"
#include "index/layout/dictionarylayout.h"

namespace slovar::forms {

struct FormsFile::Opened {
    std::string path;
    const WordIndex* index = nullptr;
    IndexStorage storage = IndexStorage::Copy;
    State state = State::NotOpened;
    std::string problem;
    std::unique_ptr<ReadOnlyFile> file;           // open while its bytes are read as they are needed
    std::vector<std::unique_ptr<char[]>> copies;  // the bytes read so
    const char* mapping = nullptr;
    std::size_t size = 0;
    std::optional<FormsReader> reader;

    ~Opened() {
        if (mapping != nullptr)
            ::munmap(const_cast<char*>(mapping), size);
    }

    // Bytes [at, at + size) of the file, read into memory.
    std::string_view read(std::uint64_t at, std::size_t count) {
        // The array is left uninitialised because the loop fills all of it or throws.
        auto bytes = std::make_unique_for_overwrite<char[]>(count);
        for (std::size_t done = 0; done < count;) {
            // pread may deliver fewer bytes than asked, so each round continues at done; an
            // interrupted call is simply repeated.
            const ssize_t n = ::pread(file->fd(), bytes.get() + done, count - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw DamagedFormsFile(IoError::fromErrno(errno).what());
            if (n == 0)
                throw DamagedFormsFile("it was cut short while it was read");
            done += static_cast<std::size_t>(n);
        }
        // Each copy has its own heap block, so views handed out earlier stay valid when the vector
        // grows.
        copies.push_back(std::move(bytes));
        return {copies.back().get(), count};
    }
};

FormsFile::FormsFile(std::string path, const WordIndex& index, IndexStorage storage)
    : opened_(std::make_unique<Opened>()) {
    // Opened stays at one heap address when a FormsFile is moved, which the fetch functions rely
    // on, as they hold a reference to it. The index is read only at opening, so it must still be
    // alive then.
    opened_->path = std::move(path);
    opened_->index = &index;
    opened_->storage = storage;
}

FormsFile::~FormsFile() = default;
FormsFile::FormsFile(FormsFile&&) noexcept = default;
FormsFile& FormsFile::operator=(FormsFile&&) noexcept = default;

std::string FormsFile::pathIn(const std::string& folder) { return folder + layout::kWordFormsFile; }

const std::string& FormsFile::path() const { return opened_->path; }

void FormsFile::giveUp(const std::string& why) const {
    Opened& o = *opened_;
    // The reader goes first, as it works on the bytes and the file released after it. A mapping
    // stays until Opened is destroyed.
    o.reader.reset();
    o.copies.clear();
    o.file.reset();
    o.state = State::Unusable;
    o.problem = o.path + ": " + why;
}

// Opens the file and checks what opening checks; a file larger than a forms
// file can be is refused before anything is read or mapped.
void FormsFile::open() const {
    Opened& o = *opened_;
    o.file = std::make_unique<ReadOnlyFile>(o.path);
    if (!o.file->isOpen()) {
        // Taken before the file object is released. A missing file is the state Absent and sets no
        // problem text; other failures make the file Unusable.
        const int error = o.file->openError();
        o.file.reset();
        if (error == ENOENT)
            o.state = State::Absent;
        else
            giveUp(error == 0 ? "not a regular file" : IoError::fromErrno(error).what());
        return;
    }
    o.size = o.file->size();
    FormsReader::Fetch fetch = [&o](std::uint64_t at, std::size_t count) { return o.read(at, count); };
    // An empty file cannot be mapped. If mmap fails, fetch stays with the pread version.
    if (o.storage == IndexStorage::Map && o.size > 0 && o.size <= format::kMaxFileBytes) {
        void* mapped = ::mmap(nullptr, o.size, PROT_READ, MAP_SHARED, o.file->fd(), 0);
        if (mapped != MAP_FAILED) {
            o.mapping = static_cast<const char*>(mapped);
            // A mapping outlives its descriptor, so the file can be closed.
            o.file.reset();
            fetch = [&o](std::uint64_t at, std::size_t count) { return std::string_view(o.mapping + at, count); };
        }
    }
    try {
        o.reader.emplace(o.size, std::move(fetch), format::IndexKey::of(*o.index));
        o.state = State::Ready;
    } catch (const DamagedFormsFile& e) {
        giveUp(e.what());
    }
}

const FormsReader* FormsFile::reader() const {
    // Each outcome of open leaves NotOpened, so an absent or damaged file is not tried again.
    if (opened_->state == State::NotOpened)
        open();
    return opened_->reader ? &*opened_->reader : nullptr;
}

FormsFile::State FormsFile::state() const {
    reader();
    return opened_->state;
}

const std::string& FormsFile::problem() const { return opened_->problem; }

std::vector<std::uint32_t> FormsFile::lemmasOf(std::string_view typedCp1251) const {
    const FormsReader* forms = reader();
    if (forms == nullptr)
        return {};
    try {
        return forms->lemmasOf(crosswordForm(typedCp1251));
    } catch (const DamagedFormsFile& e) {
        giveUp(e.what());
        return {};
    }
}

void FormsFile::matchingForms(std::string_view patternCp1251, const FormHit& hit) const {
    const FormsReader* forms = reader();
    if (forms == nullptr)
        return;
    try {
        // Hits passed on before damage is found are not taken back.
        forms->matchingForms(crosswordPattern(patternCp1251), hit);
    } catch (const DamagedFormsFile& e) {
        giveUp(e.what());
    }
}

// This and pairCount do not open the file, so both give 0 until a query or state() has done so.
std::size_t FormsFile::fileBytes() const { return opened_->reader ? opened_->size : 0; }

std::uint32_t FormsFile::pairCount() const { return opened_->reader ? opened_->reader->pairCount() : 0; }

}  // namespace slovar::forms
