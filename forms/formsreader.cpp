#include "forms/formsreader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "forms/formsformat.h"

namespace slovar::forms {

namespace {

using namespace format;

// Up to this many entries the hits are put in entry order by counting, above
// it (a file that says it holds more) by sorting.
constexpr std::uint32_t kCountingSortEntries = 1u << 20;

[[noreturn]] void damaged(const std::string& what) { throw DamagedFormsFile(what); }

std::string formsOfLength(std::size_t length) { return "the forms of " + std::to_string(length) + " letters"; }

// The hits' places in entry order (entries below entryCount); hits of one
// entry stay in the order they came.
std::vector<std::uint32_t> entryOrder(const std::vector<std::uint32_t>& hitEntries, std::uint32_t entryCount) {
    std::vector<std::uint32_t> order(hitEntries.size());
    if (entryCount <= kCountingSortEntries) {
        std::vector<std::uint32_t> start(static_cast<std::size_t>(entryCount) + 1, 0);
        for (std::uint32_t entry : hitEntries)
            ++start[entry + 1];
        for (std::size_t e = 1; e < start.size(); ++e)
            start[e] += start[e - 1];
        for (std::size_t k = 0; k < hitEntries.size(); ++k)
            order[start[hitEntries[k]]++] = static_cast<std::uint32_t>(k);
    } else {
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = static_cast<std::uint32_t>(k);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return hitEntries[a] < hitEntries[b]; });
    }
    return order;
}

}  // namespace

// Walks a section's records from a restart point, one record at a time, never
// past the section's records or its number of forms.
class FormsReader::Cursor {
public:
    Cursor(const FormsReader& reader, const Section& section, std::size_t restart)
        : section_(section),
          entryCount_(reader.entryCount_),
          p_(section.records + getU32(section.restarts + 4 * restart)),
          index_(restart * kRestartInterval) {}

    // The next record's form; false behind the section's last form.
    bool next() {
        if (entriesToCome_ != 0)
            skipEntries();
        if (index_ == section_.forms)
            return false;
        if (p_ == end())
            fail();
        shared_ = *p_++;
        if (shared_ > section_.length || (index_ % kRestartInterval == 0 && shared_ != 0))
            fail();
        const std::size_t rest = section_.length - shared_;
        if (static_cast<std::size_t>(end() - p_) < rest)
            fail();
        std::memcpy(form_.data() + shared_, p_, rest);
        p_ += rest;
        std::uint32_t count = 0;
        if (!readVarint(p_, end(), count) || count == 0 || count > static_cast<std::size_t>(end() - p_))
            fail();
        entriesToCome_ = count;
        ++index_;
        return true;
    }

    // Bytes the form shares with the one before.
    std::size_t shared() const { return shared_; }
    const char* form() const { return form_.data(); }

    // Calls f with each entry of the current form, ascending.
    template <class F>
    void readEntries(F&& f) {
        std::uint64_t entry = 0;
        for (std::uint32_t k = 0; k < entriesToCome_; ++k) {
            std::uint32_t delta = 0;
            if (!readVarint(p_, end(), delta) || (k != 0 && delta == 0))
                fail();
            entry += delta;
            if (entry >= entryCount_)
                fail();
            f(static_cast<std::uint32_t>(entry));
        }
        entriesToCome_ = 0;
    }

private:
    const unsigned char* end() const { return section_.recordsEnd; }
    [[noreturn]] void fail() const { damaged(formsOfLength(section_.length) + " are damaged"); }

    // Passes over the current form's entries.
    void skipEntries() {
        std::uint64_t delta = 0;
        for (std::uint32_t k = 0; k < entriesToCome_; ++k)
            if (!varint::read(p_, end(), delta, kMaxVarintBytes))
                fail();
        entriesToCome_ = 0;
    }

    const Section& section_;
    std::uint32_t entryCount_;
    const unsigned char* p_;
    std::size_t index_;
    std::size_t shared_ = 0;
    std::uint32_t entriesToCome_ = 0;
    std::array<char, kMaxFormLength> form_{};
};

FormsReader::FormsReader(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < kHeaderBytes || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        damaged("it is not a word forms file");
    if (getU32(data + kVersionAt) != kVersion)
        damaged("its version " + std::to_string(getU32(data + kVersionAt)) + " is not known");
    const std::uint32_t statedSize = getU32(data + kFileSizeAt);
    if (size < statedSize)
        damaged("it is cut short: " + std::to_string(size) + " bytes of " + std::to_string(statedSize));
    if (size > statedSize)
        damaged("it is longer than it says: " + std::to_string(size) + " bytes, not " + std::to_string(statedSize));
    if (checksum(bytes) != getU32(data + kChecksumAt))
        damaged("its checksum does not match its contents");
    entryCount_ = getU32(data + kEntryCountAt);
    pairCount_ = getU32(data + kPairsAt);

    const std::uint64_t sectionCount = getU32(data + kSectionsAt);
    if (sectionCount > kMaxFormLength || kHeaderBytes + sectionCount * kSectionBytes > size)
        damaged("its table of sections is damaged");
    const std::uint64_t tableEnd = kHeaderBytes + sectionCount * kSectionBytes;
    std::uint64_t pairsAtLeast = 0;
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const unsigned char* row = data + kHeaderBytes + i * kSectionBytes;
        const std::uint64_t length = getU32(row);
        const std::uint64_t forms = getU32(row + 4);
        const std::uint64_t recordsAt = getU32(row + 8);
        const std::uint64_t recordBytes = getU32(row + 12);
        const std::uint64_t restartsAt = getU32(row + 16);
        const std::uint64_t restartCount = (forms + kRestartInterval - 1) / kRestartInterval;
        const bool ascending = sections_.empty() || length > sections_.back().length;
        if (length == 0 || length > kMaxFormLength || !ascending || forms == 0 || recordsAt < tableEnd ||
            recordsAt + recordBytes > size || restartsAt < tableEnd || restartsAt + 4 * restartCount > size ||
            recordBytes < forms * (length + 3) - (forms - restartCount) * length)
            damaged("the table entry of " + formsOfLength(length) + " is damaged");
        // Restart points ascend inside the records, the first one at their start.
        const unsigned char* restarts = data + restartsAt;
        for (std::uint64_t r = 0; r < restartCount; ++r) {
            const std::uint32_t offset = getU32(restarts + 4 * r);
            if ((r == 0 && offset != 0) || (r != 0 && offset <= getU32(restarts + 4 * (r - 1))) ||
                offset >= recordBytes)
                damaged("the restart table of " + formsOfLength(length) + " is damaged");
        }
        Section section;
        section.length = length;
        section.forms = forms;
        section.records = data + recordsAt;
        section.recordsEnd = section.records + recordBytes;
        section.restarts = restarts;
        section.restartCount = restartCount;
        sections_.push_back(section);
        pairsAtLeast += forms;
    }
    if (pairsAtLeast > pairCount_)
        damaged("it holds more forms than it says");
}

const FormsReader::Section* FormsReader::section(std::size_t length) const {
    const auto found = std::lower_bound(sections_.begin(), sections_.end(), length,
                                        [](const Section& s, std::size_t l) { return s.length < l; });
    return found != sections_.end() && found->length == length ? &*found : nullptr;
}

std::string_view FormsReader::restartForm(const Section& section, std::size_t restart) const {
    const unsigned char* p = section.records + getU32(section.restarts + 4 * restart);
    // A restart's record starts with shared 0, then the whole form.
    if (*p != 0 || static_cast<std::size_t>(section.recordsEnd - p - 1) < section.length)
        damaged(formsOfLength(section.length) + " are damaged");
    return {reinterpret_cast<const char*>(p + 1), section.length};
}

std::size_t FormsReader::restartBefore(const Section& section, std::string_view prefix, bool orEqual) const {
    std::size_t low = 0;
    std::size_t high = section.restartCount;  // restarts below low qualify, from high on they do not
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = restartForm(section, middle).substr(0, prefix.size()).compare(prefix);
        if (order < 0 || (orEqual && order == 0))
            low = middle + 1;
        else
            high = middle;
    }
    return low == 0 ? 0 : low - 1;
}

std::vector<std::uint32_t> FormsReader::lemmasOf(std::string_view crossForm) const {
    std::vector<std::uint32_t> entries;
    const Section* found = crossForm.empty() ? nullptr : section(crossForm.size());
    if (found == nullptr)
        return entries;
    Cursor cursor(*this, *found, restartBefore(*found, crossForm, true));
    while (cursor.next()) {
        const int order = std::memcmp(cursor.form(), crossForm.data(), crossForm.size());
        if (order > 0)
            break;
        if (order == 0) {
            cursor.readEntries([&](std::uint32_t entry) { entries.push_back(entry); });
            break;
        }
    }
    return entries;
}

void FormsReader::matchingForms(std::string_view pattern, const FormHit& hit) const {
    const Section* found = pattern.empty() ? nullptr : section(pattern.size());
    if (found == nullptr)
        return;
    const std::size_t length = pattern.size();
    // The places the pattern fixes, and for each place the first of them at or behind it.
    std::vector<std::size_t> fixed;
    for (std::size_t i = 0; i < length; ++i) {
        if (pattern[i] != '+')
            fixed.push_back(i);
    }
    std::vector<std::size_t> firstFixedFrom(length + 1, fixed.size());
    for (std::size_t i = length, j = fixed.size(); i-- > 0;) {
        if (pattern[i] != '+')
            --j;
        firstFixedFrom[i] = j;
    }
    // Forms sorted by their bytes: a fixed beginning of the pattern is one run of them.
    const std::string_view prefix = pattern.substr(0, std::min(pattern.find('+'), length));

    std::string matched;  // the matching forms, length bytes each, in byte order
    std::vector<std::uint32_t> hitEntries;
    std::vector<std::uint32_t> hitForms;  // which matching form, parallel to hitEntries
    std::size_t failed = fixed.size();    // the fixed place (index into fixed) where the last form failed
    Cursor cursor(*this, *found, prefix.empty() ? 0 : restartBefore(*found, prefix, false));
    while (cursor.next()) {
        const std::size_t shared = cursor.shared();
        const char* form = cursor.form();
        if (shared < prefix.size() && std::memcmp(form, prefix.data(), prefix.size()) > 0)
            break;
        // Places before shared are those of the form before: where it failed, this one fails.
        if (failed < fixed.size() && fixed[failed] < shared)
            continue;
        std::size_t j = firstFixedFrom[shared];
        while (j < fixed.size() && form[fixed[j]] == pattern[fixed[j]])
            ++j;
        failed = j;
        if (j < fixed.size())
            continue;
        const auto formNumber = static_cast<std::uint32_t>(matched.size() / length);
        matched.append(form, length);
        cursor.readEntries([&](std::uint32_t entry) {
            hitEntries.push_back(entry);
            hitForms.push_back(formNumber);
        });
    }

    // Entry order; an entry's forms stay in the order they were found, byte order.
    for (std::uint32_t k : entryOrder(hitEntries, entryCount_))
        hit(hitEntries[k], std::string_view(matched).substr(std::size_t{hitForms[k]} * length, length));
}

}  // namespace slovar::forms
