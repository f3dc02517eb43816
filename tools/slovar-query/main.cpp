// slovar-query: the viewer's word index and pages from the command line, for
// scripts and terminal users. Built from the same core as the viewer.

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp1251.h"
#include "base/latinfold.h"
#include "base/errors.h"
#include "base/messages.h"
#include "pages/pageload.h"
#include "session/session.h"
#include "pages/textfind.h"
#include "base/utf.h"

namespace {

using namespace slovar;

constexpr int kExitOk = 0;
constexpr int kExitLoadError = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp = R"(Usage: slovar-query [--dir DIR] COMMAND ...

Searches the dictionary's word index and reads its pages as the viewer does.

Commands:
  prefix TEXT    Headword search: every entry whose display text begins with
                 TEXT, upper-cased. One line per hit, in entry order:
                   display text TAB page number
  cross [--forms] PATTERN
                 Crossword search: every entry whose crossword form has as many
                 letters as PATTERN and agrees with it, upper-cased, wherever
                 PATTERN holds no "+" ("+" stands for any one letter; every
                 other character stands for itself, there are no other
                 wildcards). One line per hit, in entry order:
                   crossword form TAB page number TAB display text
                 With --forms, then every word form of a headword that fits
                 PATTERN and is not that headword itself, one line each:
                   form TAB page number TAB display text of its headword
  lemma WORD     The headwords of which WORD is a form (WORD itself when it
                 is a headword), in dictionary order; E and YO are equal:
                   display text TAB page number
                 From the dictionary's forms file, or where it has none from
                 the Russian hunspell word list when it is installed.
  text FILE      The viewer's plain text of the page DIR/data/FILE, with CR LF
                 between paragraphs, as UTF-8.
  search [--limit N] [--pattern PATTERN [--forms]] WORDS...
                 Full-text search of the articles: at most N hits (default
                 50), best first, one line each:
                   display text TAB page number TAB snippet
                 the snippet's matched words between « and ». Every word
                 must occur in the article in any of its forms (Russian
                 words are stemmed: "реки" finds "река"); case, E/YO and
                 stress marks do not count. "Words in quotes" must occur as
                 a phrase, in those forms; -word excludes articles that hold
                 the word. Nothing else is an operator. With --pattern, only
                 entries whose crossword form fits PATTERN (with --forms:
                 or one of their forms) are hits: a crossword clue. A
                 dictionary without a full-text index is indexed on first
                 use into ~/.cache/slovar.
  open PAGE WORD What opening a hit of WORD on page PAGE selects: its viewer
                 offset and length ("12 5"), or -1 when nothing is selected.
                 The selection is WORD's first occurrence that stands as a
                 whole word, else its first occurrence at all.
  find FILE TEXT [--from N] [--whole-word] [--match-case]
                 The viewer offset (characters of the plain text, a paragraph
                 break counting two) of the first match of TEXT in the page
                 DIR/data/FILE at or after offset N (default 0), or -1.
                 Without --match-case, Cyrillic and Latin letters match
                 regardless of case.

Options:
  --dir DIR      The dictionary: a folder that holds text/ and data/, or a
                 volume set (folders 1, 2, 3 ... that each hold them, as
                 slovar-import --split writes it), read as one; by default
                 the folder of this program, as for the viewer.
  --help         Show this help.
  --             Ends the options, for a TEXT that begins with "-".

In a volume set a page is written VOLUME/PAGE (2/0140), and FILE and PAGE are
given so (2/0140.rtf); hits are listed volume by volume.

Arguments and output are UTF-8; the dictionary's texts are Windows-1251. In the
fields of prefix and cross a line feed, a tab and a backslash are written as
\n, \t and \\, so that every hit stays on one line.

Exit status:
  0  done (also when nothing is found)
  1  an index file or the page could not be read; the message the viewer
     would show is written to standard error, and prefix and cross still
     search what was loaded
  2  usage error: unknown command or option, missing or extra argument, a
     text that Windows-1251 cannot hold, or a folder that holds no dictionary
)";

struct UsageError {
    std::string message;
};

struct Options {
    std::string dir;  // ends with '/'
    std::string command;
    std::vector<std::string> args;
    long from = 0;
    bool wholeWord = false;
    bool matchCase = false;
    bool forms = false;
    long limit = 50;
    std::string pattern;
};

// The folder as an absolute path ending with '/', so messages name full paths.
std::string withSlash(std::string dir) {
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(dir, ignored);
    if (!absolute.empty())
        dir = absolute.string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

// The folder of the running executable, where the viewer looks for its dictionary.
std::string executableDir() {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return "./";
    const std::string path(buffer.data(), static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

// A whole number from min to max written in full, or nothing.
std::optional<long> wholeNumber(const std::string& text, long min, long max) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

long parseOffset(const std::string& text) {
    if (const std::optional<long> offset = wholeNumber(text, 0, INT_MAX))
        return *offset;
    throw UsageError{"--from needs a whole number of 0 or more, not \"" + text + "\""};
}

long parseCount(const std::string& text) {
    if (const std::optional<long> count = wholeNumber(text, 1, 1000000))
        return *count;
    throw UsageError{"--limit needs a whole number from 1 to 1000000, not \"" + text + "\""};
}

Options parseArgs(const std::vector<std::string>& argv) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= argv.size())
                throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (options.command.empty())
                options.command = arg;
            else
                options.args.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--dir") {
            options.dir = withSlash(value());
        } else if (arg.rfind("--dir=", 0) == 0) {
            options.dir = withSlash(arg.substr(6));
        } else if (arg == "--from") {
            options.from = parseOffset(value());
        } else if (arg.rfind("--from=", 0) == 0) {
            options.from = parseOffset(arg.substr(7));
        } else if (arg == "--whole-word") {
            options.wholeWord = true;
        } else if (arg == "--match-case") {
            options.matchCase = true;
        } else if (arg == "--forms") {
            options.forms = true;
        } else if (arg == "--limit") {
            options.limit = parseCount(value());
        } else if (arg.rfind("--limit=", 0) == 0) {
            options.limit = parseCount(arg.substr(8));
        } else if (arg == "--pattern") {
            options.pattern = value();
        } else if (arg.rfind("--pattern=", 0) == 0) {
            options.pattern = arg.substr(10);
        } else if (options.command == "search") {
            options.args.push_back(arg);  // -word excludes a word
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    if (options.dir.empty())
        options.dir = executableDir();
    return options;
}

// Which options a command takes besides --dir.
enum CommandOption : unsigned { kFindOptions = 1, kFormsOption = 2, kSearchOptions = 4 };

// Usage errors for arguments and options the command does not take.
void checkArguments(const Options& options, std::size_t count, const char* names, unsigned allowed) {
    const bool anyCount = count == 0;  // one or more
    if (anyCount ? options.args.empty() : options.args.size() != count)
        throw UsageError{options.command + " takes " + names};
    if (!(allowed & kFindOptions) && (options.from != 0 || options.wholeWord || options.matchCase))
        throw UsageError{"--from, --whole-word and --match-case belong to find"};
    if (!(allowed & kFormsOption) && options.forms)
        throw UsageError{"--forms belongs to cross and search"};
    if (!(allowed & kSearchOptions) && (options.limit != 50 || !options.pattern.empty()))
        throw UsageError{"--limit and --pattern belong to search"};
}

std::string toWindows1251(const std::string& utf8) {
    latinfold::Folded folded = latinfold::toWindows1251(utf8);
    if (folded.replaced > 0)
        throw UsageError{"\"" + utf8 + "\" holds a character that Windows-1251 cannot hold"};
    return std::move(folded.bytes);
}

// A UTF-8 text as a field: LF, TAB and backslash escaped.
std::string utf8Field(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

// A field of a hit (Windows-1251) as one line of UTF-8.
std::string field(std::string_view bytes) { return utf8Field(cp1251::toUtf8(bytes)); }

// Messages name files and words from outside: their control characters are
// written escaped, never sent to the terminal.
void reportError(const std::exception& e) {
    std::cerr << escapeControlCharacters(messageWithFullStop(e.what())) << '\n';
}

// Opens the dictionary; an index that fails is reported and what was loaded
// is kept, so the searches still search it.
int openDictionary(const Options& options, Session& session) {
    int status = kExitOk;
    auto report = [&](const Error& e) {
        reportError(e);
        status = kExitLoadError;
    };
    // A replacement of the dictionary that an import left unfinished, which
    // the loading finished or worked around, is told on standard error; it
    // is no failure.
    auto tellSwap = [&session] {
        if (!session.library().swapNotice().empty())
            std::cerr << escapeControlCharacters(messageWithFullStop(session.library().swapNotice())) << '\n';
    };
    // A forms file set aside is told once, when a search finds it out.
    session.setNotice(
        [](const std::string& notice) { std::cerr << "slovar-query: " << escapeControlCharacters(notice) << '\n'; });
    try {
        // The indexes are mapped, not copied: the command runs for a moment.
        session.load(options.dir, {}, report, IndexStorage::Map);
    } catch (const NoDictionaryError& e) {
        tellSwap();
        throw UsageError{e.what()};
    } catch (const IoError& e) {
        tellSwap();
        report(e);
        return status;
    }
    tellSwap();
    return status;
}

// A hit's page as a field: "0140", or "2/0140" in a volume set.
std::string label(const Session& session, const Hit& hit) { return utf8Field(session.pageLabel(hit)); }

int byName(const std::string& a, const std::string& b) { return a.compare(b); }

// The page files of a data folder, in byte order; none when it cannot be listed.
std::vector<std::string> listPagesByName(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        if (entry.is_regular_file(error) && entry.path().filename().string().front() != '.')
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The searches need no page listing: they page nowhere. Indexing a volume
// for full-text search reads every page, so it does.
Session makeSession(bool listPages = false) {
    if (listPages)
        return Session(listPagesByName, byName);
    return Session([](const std::string&) { return std::vector<std::string>{}; }, byName);
}

// One line a hit: display text TAB page.
void writeHeadwords(const Session& session, const SearchResult& result) {
    std::string out;
    for (const Hit& hit : result.hits)
        out += field(session.displayText(hit, result)) + '\t' + label(session, hit) + '\n';
    std::cout << out;
}

int runPrefix(const Options& options) {
    const std::string typed = toWindows1251(options.args[0]);
    Session session = makeSession();
    const int status = openDictionary(options, session);
    // Word forms are lemma's: prefix stays the plain headword search.
    writeHeadwords(session, session.findHeadwords(typed, false));
    return status;
}

int runCross(const Options& options) {
    const std::string pattern = toWindows1251(options.args[0]);
    Session session = makeSession();
    const int status = openDictionary(options, session);
    const SearchResult result = session.findCrosswordWords(pattern, options.forms);
    std::string out;
    for (const Hit& hit : result.hits) {
        out += field(session.crossForm(hit, result)) + '\t' + label(session, hit) + '\t' +
               field(session.displayText(hit, result)) + '\n';
    }
    std::cout << out;
    return status;
}

// The plain text of a page named as the searches write pages. An import's
// replacement of the dictionary left unfinished is told as openDictionary
// tells it.
std::u16string pageText(const Options& options, const std::string& file) {
    std::string swapNotice;
    const Library::PageFile page = Library::locatePageAfterSwap(options.dir, file, swapNotice);
    if (!swapNotice.empty())
        std::cerr << escapeControlCharacters(messageWithFullStop(swapNotice)) << '\n';
    return loadPagePlainText(page.dataFolder, page.name);
}

int runText(const Options& options) {
    const std::u16string text = pageText(options, options.args[0]);
    // Written a piece at a time, so that a large page is never held twice.
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = std::min(kPiece, text.size() - at);
        // A surrogate pair stays in one piece.
        if (at + n < text.size() && text[at + n - 1] >= 0xD800 && text[at + n - 1] <= 0xDBFF)
            ++n;
        std::cout << utf::toUtf8(std::u16string_view(text).substr(at, n));
        at += n;
    }
    return kExitOk;
}

int runFind(const Options& options) {
    // The find dialog holds Windows-1251 text, as everything the user types.
    toWindows1251(options.args[1]);
    const std::u16string what = utf::toUtf16(options.args[1]);
    const std::u16string text = pageText(options, options.args[0]);
    const int start = static_cast<int>(options.from);
    const int length = start < static_cast<int>(text.size()) ? static_cast<int>(text.size()) - start : 0;
    std::cout << findText(text, what, start, length, options.wholeWord, options.matchCase) << '\n';
    return kExitOk;
}

int runLemma(const Options& options) {
    const std::string word = toWindows1251(options.args[0]);
    Session session = makeSession();
    const int status = openDictionary(options, session);
    writeHeadwords(session, session.findLemmas(word));
    return status;
}

int runSearch(const Options& options) {
    if (options.forms && options.pattern.empty())
        throw UsageError{"--forms in search needs --pattern"};
    std::string query;
    for (const std::string& word : options.args)
        query += (query.empty() ? "" : " ") + word;
    FullTextOptions search;
    search.limit = static_cast<std::size_t>(options.limit);
    if (!options.pattern.empty())
        search.pattern = toWindows1251(options.pattern);
    search.withForms = options.forms;
    Session session = makeSession(true);
    int status = openDictionary(options, session);
    // A volume without an index is indexed now, into the user's cache.
    for (std::size_t v = 0; v < session.library().size(); ++v) {
        const VolumeTextIndex& index = session.textIndex(v);
        if (index.state == VolumeTextIndex::State::Unusable) {
            std::cerr << "slovar-query: " << escapeControlCharacters(index.problem) << '\n';
            status = kExitLoadError;
        }
        if (index.state != VolumeTextIndex::State::NeedsBuild)
            continue;
        if (::isatty(STDERR_FILENO))
            std::cerr << "slovar-query: indexing " << escapeControlCharacters(session.library()[v].folder)
                      << " for full-text search\n";
        std::atomic<bool> cancel{false};
        std::string problem;
        if (session.textIndexJob(v)({}, cancel, problem)) {
            session.textIndexBuilt(v);
        } else {
            std::cerr << "slovar-query: " << escapeControlCharacters(problem) << '\n';
            status = kExitLoadError;
        }
    }
    const SearchResult result = session.searchArticles(query, search);
    std::string out;
    for (const Hit& hit : result.hits) {
        out += field(session.displayText(hit, result)) + '\t' + label(session, hit) + '\t' +
               utf8Field(session.snippet(hit, result)) + '\n';
    }
    std::cout << out;
    return status;
}

int runOpen(const Options& options) {
    const std::string word = toWindows1251(options.args[1]);
    Session session = makeSession();
    openDictionary(options, session);
    const Session::OpenedHit opened = session.openWord(options.args[0], word);
    if (opened.selection)
        std::cout << opened.selection->start << ' ' << opened.selection->length << '\n';
    else
        std::cout << "-1\n";
    return kExitOk;
}

struct Command {
    const char* name;
    std::size_t arguments;  // 0: one or more
    const char* argumentNames;
    unsigned options;
    int (*run)(const Options&);
};

// clang-format off
constexpr Command kCommands[] = {
    {"prefix", 1, "one TEXT",      0,                            runPrefix},
    {"cross",  1, "one PATTERN",   kFormsOption,                 runCross},
    {"lemma",  1, "one WORD",      0,                            runLemma},
    {"search", 0, "WORDS",         kSearchOptions | kFormsOption, runSearch},
    {"text",   1, "one FILE",      0,                            runText},
    {"find",   2, "FILE and TEXT", kFindOptions,                 runFind},
    {"open",   2, "PAGE and WORD", 0,                            runOpen},
};
// clang-format on

int run(const Options& options) {
    if (options.command.empty())
        throw UsageError{"no command given"};
    for (const Command& command : kCommands) {
        if (options.command == command.name) {
            checkArguments(options, command.arguments, command.argumentNames, command.options);
            return command.run(options);
        }
    }
    throw UsageError{"unknown command \"" + options.command + "\""};
}

// The index files are mapped: one that another program truncates while this
// runs faults on access. That is a read that failed, reported as the loader
// reports one (code 30) with the load error's exit status, never a crash.
extern "C" void onBusError(int) {
    static const char kMessage[] = "I/O error 30.\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ::_exit(kExitLoadError);
}

}  // namespace

int main(int argc, char** argv) {
    struct sigaction busError {};
    busError.sa_handler = onBusError;
    ::sigaction(SIGBUS, &busError, nullptr);
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return kExitOk;
        }
    }
    try {
        return run(parseArgs(args));
    } catch (const UsageError& e) {
        // A message of several lines keeps its line breaks; nothing else
        // reaches the terminal raw.
        std::string message;
        for (std::size_t start = 0; start <= e.message.size();) {
            const std::size_t end = std::min(e.message.find('\n', start), e.message.size());
            message += (start == 0 ? "" : "\n") + escapeControlCharacters(e.message.substr(start, end - start));
            start = end + 1;
        }
        std::cerr << "slovar-query: " << message << "\nTry 'slovar-query --help'.\n";
        return kExitUsage;
    } catch (const slovar::Error& e) {
        reportError(e);
        return kExitLoadError;
    } catch (const std::bad_alloc&) {
        std::cerr << "slovar-query: out of memory\n";
        return kExitLoadError;
    }
}
