/*
 * Folds and classifies single UTF-16 units by two sorted range tables, each searched by bisection.
 * On first use the fold ranges are expanded into a table of small letters for all 65,536 units,
 * and that table is inverted into one of capitals; from then on a fold is one array read. The
 * letter, number and mark tests search their ranges at each call. Both range tables must stay
 * sorted and free of overlaps, since a search looks at one candidate range only. Halves of a
 * surrogate pair lie in no range, so they fold to themselves and are neither letter nor mark.
 */
#include "base/unicodeletters.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace slovar::unicode {
namespace {

// How the capitals of a range map to their small letters.
enum class Fold : std::uint8_t {
    Offset,     // every character of the range: c + delta
    EvenPairs,  // capital at the even code point, its small letter right after
    OddPairs,   // capital at the odd code point, its small letter right after
};

// A run of characters folded by one rule, both ends included. A pair range may take in the small
// letters too: the parity test in foldOne leaves those alone.
struct FoldRange {
    char16_t first;
    char16_t last;
    Fold kind;
    // Signed, as a small letter can lie below its capital: U+0178 goes to U+00FF by -121.
    int delta;  // Offset only
};

// Sorted, not overlapping. A single character is a range of one.
constexpr FoldRange kFolds[] = {
    {0x0041, 0x005A, Fold::Offset, 32},
    {0x00C0, 0x00D6, Fold::Offset, 32},
    {0x00D8, 0x00DE, Fold::Offset, 32},
    // Latin Extended-A
    {0x0100, 0x012F, Fold::EvenPairs, 0},
    {0x0132, 0x0137, Fold::EvenPairs, 0},
    {0x0139, 0x0148, Fold::OddPairs, 0},
    {0x014A, 0x0177, Fold::EvenPairs, 0},
    {0x0178, 0x0178, Fold::Offset, 0x00FF - 0x0178},
    {0x0179, 0x017E, Fold::OddPairs, 0},
    // Latin Extended-B
    {0x0181, 0x0181, Fold::Offset, 0x0253 - 0x0181},
    {0x0182, 0x0185, Fold::EvenPairs, 0},
    {0x0186, 0x0186, Fold::Offset, 0x0254 - 0x0186},
    {0x0187, 0x0187, Fold::OddPairs, 0},
    {0x0189, 0x018A, Fold::Offset, 0x0256 - 0x0189},
    {0x018B, 0x018B, Fold::OddPairs, 0},
    {0x018E, 0x018E, Fold::Offset, 0x01DD - 0x018E},
    {0x018F, 0x018F, Fold::Offset, 0x0259 - 0x018F},
    {0x0190, 0x0190, Fold::Offset, 0x025B - 0x0190},
    {0x0191, 0x0191, Fold::OddPairs, 0},
    {0x0193, 0x0193, Fold::Offset, 0x0260 - 0x0193},
    {0x0194, 0x0194, Fold::Offset, 0x0263 - 0x0194},
    {0x0196, 0x0196, Fold::Offset, 0x0269 - 0x0196},
    {0x0197, 0x0197, Fold::Offset, 0x0268 - 0x0197},
    {0x0198, 0x0198, Fold::EvenPairs, 0},
    {0x019C, 0x019C, Fold::Offset, 0x026F - 0x019C},
    {0x019D, 0x019D, Fold::Offset, 0x0272 - 0x019D},
    {0x019F, 0x019F, Fold::Offset, 0x0275 - 0x019F},
    {0x01A0, 0x01A5, Fold::EvenPairs, 0},
    {0x01A6, 0x01A6, Fold::Offset, 0x0280 - 0x01A6},
    {0x01A7, 0x01A7, Fold::OddPairs, 0},
    {0x01A9, 0x01A9, Fold::Offset, 0x0283 - 0x01A9},
    {0x01AC, 0x01AC, Fold::EvenPairs, 0},
    {0x01AE, 0x01AE, Fold::Offset, 0x0288 - 0x01AE},
    {0x01AF, 0x01AF, Fold::OddPairs, 0},
    {0x01B1, 0x01B2, Fold::Offset, 0x028A - 0x01B1},
    {0x01B3, 0x01B3, Fold::OddPairs, 0},
    {0x01B5, 0x01B5, Fold::OddPairs, 0},
    {0x01B7, 0x01B7, Fold::Offset, 0x0292 - 0x01B7},
    {0x01B8, 0x01B8, Fold::EvenPairs, 0},
    {0x01BC, 0x01BC, Fold::EvenPairs, 0},
    {0x01C4, 0x01C4, Fold::Offset, 2},
    {0x01C5, 0x01C5, Fold::Offset, 1},
    {0x01C7, 0x01C7, Fold::Offset, 2},
    {0x01C8, 0x01C8, Fold::Offset, 1},
    {0x01CA, 0x01CA, Fold::Offset, 2},
    {0x01CB, 0x01DC, Fold::OddPairs, 0},
    {0x01DE, 0x01EF, Fold::EvenPairs, 0},
    {0x01F1, 0x01F1, Fold::Offset, 2},
    {0x01F2, 0x01F4, Fold::EvenPairs, 0},
    {0x01F6, 0x01F6, Fold::Offset, 0x0195 - 0x01F6},
    {0x01F7, 0x01F7, Fold::Offset, 0x01BF - 0x01F7},
    {0x01F8, 0x021F, Fold::EvenPairs, 0},
    {0x0220, 0x0220, Fold::Offset, 0x019E - 0x0220},
    {0x0222, 0x0233, Fold::EvenPairs, 0},
    {0x023A, 0x023A, Fold::Offset, 0x2C65 - 0x023A},
    {0x023B, 0x023B, Fold::OddPairs, 0},
    {0x023D, 0x023D, Fold::Offset, 0x019A - 0x023D},
    {0x023E, 0x023E, Fold::Offset, 0x2C66 - 0x023E},
    {0x0241, 0x0241, Fold::OddPairs, 0},
    {0x0243, 0x0243, Fold::Offset, 0x0180 - 0x0243},
    {0x0244, 0x0244, Fold::Offset, 0x0289 - 0x0244},
    {0x0245, 0x0245, Fold::Offset, 0x028C - 0x0245},
    {0x0246, 0x024F, Fold::EvenPairs, 0},
    // Greek and Coptic
    {0x0370, 0x0373, Fold::EvenPairs, 0},
    {0x0376, 0x0376, Fold::EvenPairs, 0},
    {0x037F, 0x037F, Fold::Offset, 0x03F3 - 0x037F},
    {0x0386, 0x0386, Fold::Offset, 0x03AC - 0x0386},
    {0x0388, 0x038A, Fold::Offset, 0x03AD - 0x0388},
    {0x038C, 0x038C, Fold::Offset, 0x03CC - 0x038C},
    {0x038E, 0x038F, Fold::Offset, 0x03CD - 0x038E},
    {0x0391, 0x03A1, Fold::Offset, 32},
    {0x03A3, 0x03AB, Fold::Offset, 32},
    {0x03CF, 0x03CF, Fold::Offset, 0x03D7 - 0x03CF},
    {0x03D8, 0x03EF, Fold::EvenPairs, 0},
    {0x03F4, 0x03F4, Fold::Offset, 0x03B8 - 0x03F4},
    {0x03F7, 0x03F7, Fold::OddPairs, 0},
    {0x03F9, 0x03F9, Fold::Offset, 0x03F2 - 0x03F9},
    {0x03FA, 0x03FA, Fold::EvenPairs, 0},
    {0x03FD, 0x03FF, Fold::Offset, 0x037B - 0x03FD},
    // Cyrillic and its supplement
    {0x0400, 0x040F, Fold::Offset, 80},
    {0x0410, 0x042F, Fold::Offset, 32},
    {0x0460, 0x0481, Fold::EvenPairs, 0},
    {0x048A, 0x04BF, Fold::EvenPairs, 0},
    {0x04C0, 0x04C0, Fold::Offset, 0x04CF - 0x04C0},
    {0x04C1, 0x04CE, Fold::OddPairs, 0},
    {0x04D0, 0x052F, Fold::EvenPairs, 0},
    // Armenian
    {0x0531, 0x0556, Fold::Offset, 48},
    // Latin Extended Additional
    {0x1E00, 0x1E95, Fold::EvenPairs, 0},
    {0x1E9E, 0x1E9E, Fold::Offset, 0x00DF - 0x1E9E},
    {0x1EA0, 0x1EFF, Fold::EvenPairs, 0},
    // Letterlike symbols and Roman numerals
    {0x2126, 0x2126, Fold::Offset, 0x03C9 - 0x2126},
    {0x212A, 0x212A, Fold::Offset, 0x006B - 0x212A},
    {0x212B, 0x212B, Fold::Offset, 0x00E5 - 0x212B},
    {0x2132, 0x2132, Fold::Offset, 0x214E - 0x2132},
    {0x2160, 0x216F, Fold::Offset, 16},
    {0x2183, 0x2183, Fold::OddPairs, 0},
    // Full-width Latin
    {0xFF21, 0xFF3A, Fold::Offset, 32},
};

// The small letter of c, or c itself when no range changes it. It runs only while lowerTable is
// being filled.
char16_t foldOne(char16_t c) {
    const auto* end = std::end(kFolds);
    // Finds the first range that starts after c, so the one before it is the only one that can
    // hold c. For U+0416 the range found starts at U+0460, and the one before it, U+0410 to
    // U+042F, adds 32 and gives U+0436.
    const auto* it =
        std::upper_bound(std::begin(kFolds), end, c, [](char16_t v, const FoldRange& r) { return v < r.first; });
    // c lies below U+0041, where the first range starts, so there is no earlier range to look at.
    if (it == std::begin(kFolds))
        return c;
    const FoldRange& r = *(it - 1);
    // c falls in the gap after the range: U+0450 is past U+042F and stays as it is.
    if (c > r.last)
        return c;
    switch (r.kind) {
    case Fold::Offset:
        // The sum is made in int and then cut to 16 bits, so a negative delta works as well.
        return static_cast<char16_t>(c + r.delta);
    case Fold::EvenPairs:
        // U+0100 gives U+0101, while U+0101 is odd, already small, and stays.
        return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    case Fold::OddPairs:
        // U+0139 gives U+013A, while U+013A is even and stays.
        return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
    }
    // Each Fold has returned above; this gives a result for a value outside the enumeration.
    return c;
}

// What a unit counts as. The table keeps letters and numbers apart, though the tests below ask
// only whether a kind is Mark.
enum class Kind : std::uint8_t { Letter, Number, Mark };

// A run of characters of one kind, both ends included.
struct KindRange {
    char16_t first;
    char16_t last;
    Kind kind;
};

// Sorted, not overlapping.
constexpr KindRange kKinds[] = {
    {0x0030, 0x0039, Kind::Number},
    {0x0041, 0x005A, Kind::Letter},
    {0x0061, 0x007A, Kind::Letter},
    {0x00AA, 0x00AA, Kind::Letter},
    {0x00B2, 0x00B3, Kind::Number},
    {0x00B5, 0x00B5, Kind::Letter},
    {0x00B9, 0x00B9, Kind::Number},
    {0x00BA, 0x00BA, Kind::Letter},
    {0x00BC, 0x00BE, Kind::Number},
    {0x00C0, 0x00D6, Kind::Letter},
    {0x00D8, 0x00F6, Kind::Letter},
    {0x00F8, 0x02C1, Kind::Letter},  // Latin-1 to the end of IPA and the first modifier letters
    {0x02C6, 0x02D1, Kind::Letter},
    {0x02E0, 0x02E4, Kind::Letter},
    {0x02EC, 0x02EC, Kind::Letter},
    {0x02EE, 0x02EE, Kind::Letter},
    {0x0300, 0x036F, Kind::Mark},
    {0x0370, 0x0374, Kind::Letter},
    {0x0376, 0x0377, Kind::Letter},
    {0x037A, 0x037D, Kind::Letter},
    {0x037F, 0x037F, Kind::Letter},
    {0x0386, 0x0386, Kind::Letter},
    {0x0388, 0x038A, Kind::Letter},
    {0x038C, 0x038C, Kind::Letter},
    {0x038E, 0x03A1, Kind::Letter},
    {0x03A3, 0x03F5, Kind::Letter},
    {0x03F7, 0x0481, Kind::Letter},  // the rest of Greek and Cyrillic up to its thousands sign
    {0x0483, 0x0489, Kind::Mark},
    {0x048A, 0x052F, Kind::Letter},
    {0x0531, 0x0556, Kind::Letter},
    {0x0559, 0x0559, Kind::Letter},
    {0x0560, 0x0588, Kind::Letter},
    {0x0591, 0x05BD, Kind::Mark},
    {0x05D0, 0x05EA, Kind::Letter},
    {0x0610, 0x061A, Kind::Mark},
    {0x0620, 0x064A, Kind::Letter},
    {0x064B, 0x065F, Kind::Mark},
    {0x0660, 0x0669, Kind::Number},
    {0x0671, 0x06D3, Kind::Letter},
    {0x06F0, 0x06F9, Kind::Number},
    {0x0900, 0x0903, Kind::Mark},
    {0x0904, 0x0939, Kind::Letter},
    {0x093A, 0x094F, Kind::Mark},
    {0x0966, 0x096F, Kind::Number},
    {0x0E01, 0x0E30, Kind::Letter},
    {0x0E50, 0x0E59, Kind::Number},
    {0x1AB0, 0x1AFF, Kind::Mark},
    {0x1D00, 0x1DBF, Kind::Letter},
    {0x1DC0, 0x1DFF, Kind::Mark},
    {0x1E00, 0x1EFF, Kind::Letter},
    {0x1F00, 0x1FBC, Kind::Letter},  // Greek Extended, without its accent signs
    {0x1FBE, 0x1FBE, Kind::Letter},
    {0x1FC2, 0x1FCC, Kind::Letter},
    {0x1FD0, 0x1FDB, Kind::Letter},
    {0x1FE0, 0x1FEC, Kind::Letter},
    {0x1FF2, 0x1FFC, Kind::Letter},
    {0x2070, 0x2071, Kind::Number},
    {0x2074, 0x2079, Kind::Number},
    {0x207F, 0x2089, Kind::Number},
    {0x2090, 0x209C, Kind::Letter},
    {0x20D0, 0x20F0, Kind::Mark},
    {0x2102, 0x2102, Kind::Letter},
    {0x2107, 0x2107, Kind::Letter},
    {0x210A, 0x2113, Kind::Letter},
    {0x2115, 0x2115, Kind::Letter},
    {0x2119, 0x211D, Kind::Letter},
    {0x2124, 0x2124, Kind::Letter},
    {0x2126, 0x2126, Kind::Letter},
    {0x2128, 0x2128, Kind::Letter},
    {0x212A, 0x212D, Kind::Letter},
    {0x212F, 0x2139, Kind::Letter},
    {0x213C, 0x213F, Kind::Letter},
    {0x2145, 0x2149, Kind::Letter},
    {0x214E, 0x214E, Kind::Letter},
    {0x2150, 0x2189, Kind::Number},
    {0x2460, 0x249B, Kind::Number},
    {0x3041, 0x3096, Kind::Letter},
    {0x30A1, 0x30FA, Kind::Letter},
    {0x3400, 0x4DBF, Kind::Letter},
    {0x4E00, 0x9FFF, Kind::Letter},
    {0xAC00, 0xD7A3, Kind::Letter},
    {0xFE20, 0xFE2F, Kind::Mark},
    {0xFF10, 0xFF19, Kind::Number},
    {0xFF21, 0xFF3A, Kind::Letter},
    {0xFF41, 0xFF5A, Kind::Letter},
    {0xFF66, 0xFFBE, Kind::Letter},
    {0xFFC2, 0xFFC7, Kind::Letter},
    {0xFFCA, 0xFFCF, Kind::Letter},
    {0xFFD2, 0xFFD7, Kind::Letter},
    {0xFFDA, 0xFFDC, Kind::Letter},
};

// The range that holds c, or nullptr when c lies in a gap, as a blank does. The pointer leads into
// kKinds and stays good for as long as the program runs.
const KindRange* kindOf(char16_t c) {
    const auto* end = std::end(kKinds);
    const auto* it =
        std::upper_bound(std::begin(kKinds), end, c, [](char16_t v, const KindRange& r) { return v < r.first; });
    // The first test guards the second: below U+0030 there is no earlier range to read. U+00D7,
    // the multiplication sign, finds the range that starts at U+00D8 and lies past the end of the
    // one before, U+00D6, so it has no kind.
    if (it == std::begin(kKinds) || c > (it - 1)->last)
        return nullptr;
    return it - 1;
}

}  // namespace

// Find-in-page folds every character of the page: a lookup, not a search.
const std::array<char16_t, 0x10000>& lowerTable() {
    // Filled once, at the first call, and only read afterwards; C++ makes other threads that
    // arrive meanwhile wait until it is ready. It takes 128 KiB.
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t{};
        // The counter is wider than char16_t, which would wrap to 0 before it reached 0x10000 and
        // never end the loop.
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = foldOne(static_cast<char16_t>(c));
        return t;
    }();
    return table;
}

// The index needs no check: a char16_t cannot pass the table's last index, 0xFFFF.
char16_t toLower(char16_t c) { return lowerTable()[c]; }

// The capital of c: the first character whose small letter c is.
char16_t toUpper(char16_t c) {
    // The inverse of lowerTable, filled once in the same way; filling it builds lowerTable too if
    // nothing has asked for it yet.
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t{};
        // Each unit starts as its own capital, and keeps that when no other character folds to it.
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = static_cast<char16_t>(c);
        // Goes downward so that the lowest capital is written last and wins: U+212A, the Kelvin
        // sign, and U+004B both fold to U+006B, whose entry ends as U+004B. The test comes before
        // the decrement, so index 0 is still handled and the unsigned counter stops.
        for (std::size_t c = t.size(); c-- > 0;) {
            const char16_t small = lowerTable()[c];
            // Units that fold to themselves must not write: U+00FF would put itself over U+0178,
            // the capital it was given earlier in this downward pass.
            if (small != c)
                t[small] = static_cast<char16_t>(c);
        }
        return t;
    }();
    return table[c];
}

bool isLetterOrNumber(char16_t c) {
    const KindRange* r = kindOf(c);
    // r is tested first because a unit of no kind gives nullptr; the answer is then false, as for
    // a mark.
    return r && r->kind != Kind::Mark;
}

bool isMark(char16_t c) {
    const KindRange* r = kindOf(c);
    // U+0301, the combining acute, lies in U+0300 to U+036F and gives true; U+00E9, a letter with
    // its accent built in, gives false.
    return r && r->kind == Kind::Mark;
}

}  // namespace slovar::unicode
