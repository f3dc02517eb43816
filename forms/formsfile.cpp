#include "forms/formsfile.h"

#include <sys/mman.h>

#include <cerrno>
#include <limits>
#include <optional>

#include "base/russianletters.h"
#include "index/layout/dictionarylayout.h"
#include "base/readonlyfile.h"

namespace slovar::forms {

struct FormsFile::Opened {
    std::string path;
    IndexStorage storage;
    State state = State::NotOpened;
    std::string problem;
    std::unique_ptr<char[]> copy;
    const char* mapping = nullptr;
    std::size_t size = 0;
    std::optional<FormsReader> reader;

    ~Opened() {
        if (mapping != nullptr)
            ::munmap(const_cast<char*>(mapping), size);
    }
};

namespace {

// A forms file states its size in 32 bits.
constexpr std::size_t kMaxFileBytes = std::numeric_limits<std::uint32_t>::max();

}  // namespace

FormsFile::FormsFile(std::string path, IndexStorage storage) : opened_(std::make_unique<Opened>()) {
    opened_->path = std::move(path);
    opened_->storage = storage;
}

FormsFile::~FormsFile() = default;
FormsFile::FormsFile(FormsFile&&) noexcept = default;
FormsFile& FormsFile::operator=(FormsFile&&) noexcept = default;

std::string FormsFile::pathIn(const std::string& folder) { return folder + layout::kWordFormsFile; }

const std::string& FormsFile::path() const { return opened_->path; }

void FormsFile::giveUp(const std::string& why) const {
    Opened& o = *opened_;
    o.reader.reset();
    o.state = State::Unusable;
    o.problem = o.path + ": " + why;
}

const FormsReader* FormsFile::reader() const {
    Opened& o = *opened_;
    if (o.state != State::NotOpened)
        return o.reader ? &*o.reader : nullptr;

    ReadOnlyFile file(o.path);
    if (!file.isOpen()) {
        if (file.openError() == ENOENT)
            o.state = State::Absent;
        else
            giveUp(file.openError() == 0 ? "not a regular file" : IoError::fromErrno(file.openError()).what());
        return nullptr;
    }
    o.size = file.size();
    if (o.size > kMaxFileBytes) {
        giveUp("too large for a word forms file");
        return nullptr;
    }
    const char* bytes = nullptr;
    if (o.storage == IndexStorage::Map && o.size > 0) {
        void* mapped = ::mmap(nullptr, o.size, PROT_READ, MAP_PRIVATE, file.fd(), 0);
        if (mapped != MAP_FAILED)
            o.mapping = bytes = static_cast<const char*>(mapped);
    }
    if (bytes == nullptr) {
        o.copy = std::make_unique<char[]>(o.size);
        std::size_t done = 0;
        while (done < o.size) {
            const long n = file.read(o.copy.get() + done, o.size - done);
            if (n < 0) {
                giveUp(IoError::fromErrno(errno).what());
                return nullptr;
            }
            if (n == 0)
                break;  // it shrank since it was opened: the check below says so
            done += static_cast<std::size_t>(n);
        }
        o.size = done;
        bytes = o.copy.get();
    }
    try {
        o.reader.emplace(std::string_view(bytes, o.size));
        o.state = State::Ready;
    } catch (const DamagedFormsFile& e) {
        giveUp(e.what());
    }
    return o.reader ? &*o.reader : nullptr;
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
        return forms->lemmasOf(russian::crosswordForm(typedCp1251));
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
        forms->matchingForms(russian::crosswordPattern(patternCp1251), hit);
    } catch (const DamagedFormsFile& e) {
        giveUp(e.what());
    }
}

std::size_t FormsFile::fileBytes() const { return opened_->reader ? opened_->size : 0; }

std::uint32_t FormsFile::pairCount() const { return opened_->reader ? opened_->reader->pairCount() : 0; }

}  // namespace slovar::forms
