// slovar-import: brings a dictionary of another format into the layout the
// viewer reads. A thin shell over importDictionary: arguments, messages and
// exit statuses.

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/importer.h"
#include "base/messages.h"
#include "import/writer/outputfolder.h"
#include "index/layout/swapjournal.h"

using namespace slovar::import;

namespace {

// Set by the first Ctrl-C (or a termination request): the import stops at its
// next progress point and removes what it wrote. A second one ends the
// program at once.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kHelp = R"(Usage: slovar-import [--format FORMAT] [--split] [--force] [--quiet] SOURCE OUTDIR

Converts a dictionary into the folder layout the Slovar viewer reads, so that
`slovar OUTDIR` shows it.

Formats (--format FORMAT; without it the format is told from SOURCE's name,
in any case; the files beside it are found in any case too, and .gz, .dz or
gzip data is decompressed):
  dsl       DSL markup source: *.dsl or *.dsl.dz (UTF-16 with a byte order
            mark, UTF-8 or Windows-1251)
  stardict  StarDict: the *.ifo, with its .idx (or .idx.gz) and .dict (or
            .dict.dz) beside it
  dictd     dictd: the *.index, with its .dict (or .dict.dz) beside it
  mythes    the thesaurus of office suites: the *.dat, told by its name only
            when an .idx of the same name is beside it
  tsv       tab-separated text: *.tsv or *.txt; UTF-8, one entry a line,
            headword TAB article; in the article \n is a line break, \t a tab
            and \\ a backslash

Options:
  --format FORMAT  read SOURCE as FORMAT, whatever its name
  --split          write more than 50,000 entries as volumes OUTDIR/1,
                   OUTDIR/2, ..., each a complete dictionary of at most 50,000
                   entries, cut between letters where possible; without it
                   such a source is refused with exit status 1 (one index
                   holds 50,000 entries)
  --force          write into an OUTDIR that is not empty: the dictionary in
                   it (text/ and data/, or volume folders 1, 2, ...) is
                   replaced whatever its layout, anything else in it is left
                   alone
  --quiet          no progress line and no summary; errors are still reported
  --help, -h       show this text
  --               ends the options (for a SOURCE whose name begins with -)

Output:
  OUTDIR/text/text.cd, cross.cd, page.cd  the word index (Windows-1251, CR LF)
  OUTDIR/data/NNNN.rtf                     the article pages
  One entry per headword, in Russian alphabetical order (Ё after Е), other
  scripts last; each letter's pages start at its button's page (0010 for
  А ... 0290 for Я, 0061 for Ё), and a letter without entries has a page
  saying so, in the first volume only. The index holds capitals; characters
  outside Windows-1251 are written there as "?" (the stress mark is dropped,
  a Latin letter with a diacritic becomes its base letter: ÉTÉ is ETE) and
  shown in full in the pages. Headwords of one index form share an entry.
  text/name.txt holds the source's own name, where it gives one. OUTDIR must
  not exist or be empty (see --force); everything is written beside it first
  and moved into place at the end, so a failed import leaves OUTDIR as it
  was. An import killed while it moves the new dictionary in leaves a journal
  in OUTDIR: the next import into it, the viewer or slovar-query finishes the
  move and says so.

While it works, a progress line is shown when standard error is a terminal;
at the end one line sums up: entries, pages, volumes, characters replaced by
"?", headwords skipped, and the entries given word forms (text/forms.dat,
from the Russian hunspell word list where it is installed; text/fulltext/ is
the full-text index).

Exit status:
  0  done
  1  the source cannot be read, is malformed, holds no entries, or more
     than 50,000 without --split, or the output cannot be written
  2  usage error, also a SOURCE whose format cannot be told from its name
     without --format
)";

// Every message names files and may quote words of the source: what they
// hold is shown escaped, so that no control character reaches the terminal.
void printError(const std::string& message) {
    std::fprintf(stderr, "slovar-import: %s\n", slovar::escapeControlCharacters(message).c_str());
}

int usageError(const std::string& message) {
    printError(message);
    std::fputs("Try 'slovar-import --help' for more information.\n", stderr);
    return kUsage;
}

// A carriage-return updated line on a terminal.
class ProgressLine {
public:
    explicit ProgressLine(bool shown) : shown_(shown) {}
    void show(const std::string& text) {
        if (!shown_)
            return;
        std::string line = "slovar-import: " + slovar::escapeControlCharacters(text);
        const std::size_t length = line.size();
        if (line.size() < width_)
            line.append(width_ - line.size(), ' ');
        width_ = length;
        std::fprintf(stderr, "\r%s", line.c_str());
        std::fflush(stderr);
    }
    void clear() {
        if (shown_ && width_ > 0)
            std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
        width_ = 0;
    }

private:
    bool shown_;
    std::size_t width_ = 0;
};

struct Arguments {
    std::optional<std::string> formatName;
    bool split = false;
    bool force = false;
    bool quiet = false;
    std::string sourcePath;
    std::string outDir;
};

// The command line read into arguments; nullopt with the exit status in
// status when the program ends here (--help, or a usage error told).
std::optional<Arguments> parseArguments(int argc, char** argv, int& status) {
    Arguments arguments;
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            std::fputs(kHelp, stdout);
            status = kDone;
            return std::nullopt;
        } else if (options && arg == "--format") {
            if (i + 1 == argc) {
                status = usageError("--format needs a FORMAT");
                return std::nullopt;
            }
            arguments.formatName = argv[++i];
        } else if (options && arg.starts_with("--format=")) {
            arguments.formatName = arg.substr(9);
        } else if (options && arg == "--split") {
            arguments.split = true;
        } else if (options && arg == "--force") {
            arguments.force = true;
        } else if (options && arg == "--quiet") {
            arguments.quiet = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            status = usageError("unknown option " + arg);
            return std::nullopt;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        status = usageError(paths.size() < 2 ? "SOURCE and OUTDIR are needed" : "too many arguments");
        return std::nullopt;
    }
    arguments.sourcePath = paths[0];
    arguments.outDir = paths[1];
    return arguments;
}

// The format --format names, or else the one the source's name tells; null
// after a usage error is told.
const SourceFormat* chooseFormat(const Arguments& arguments) {
    if (arguments.formatName) {
        if (const SourceFormat* format = formatNamed(*arguments.formatName))
            return format;
        std::string names;
        const auto formats = sourceFormats();
        for (std::size_t i = 0; i < formats.size(); ++i)
            names += (i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + std::string(formats[i]->name());
        usageError("unknown format " + *arguments.formatName + " (" + names + ")");
        return nullptr;
    }
    if (const SourceFormat* format = formatOfPath(arguments.sourcePath))
        return format;
    usageError("cannot tell the format of " + arguments.sourcePath + " from its name; name it with --format");
    return nullptr;
}

std::string summaryOf(const ImportReport& report) {
    std::string summary = std::to_string(report.entries) + " entries on " + std::to_string(report.pages) + " pages";
    if (report.volumes > 0)
        summary += " in " + std::to_string(report.volumes) + " volumes";
    summary += "; characters replaced by \"?\": " + std::to_string(report.replaced) +
               "; headwords skipped: " + std::to_string(report.skipped);
    if (report.merged > 0)
        summary += "; " + std::to_string(report.merged) + " headwords merged into entries they share";
    if (report.cut > 0)
        summary += "; " + std::to_string(report.cut) + " articles cut across pages";
    if (report.formsWritten)
        summary += "; word forms for " + std::to_string(report.entriesWithForms) + " entries";
    else
        summary += "; no word forms: the Russian word list (hunspell-ru) is not installed";
    return summary;
}

int runImport(const SourceFormat& format, const Arguments& arguments) {
    ProgressLine progress(!arguments.quiet && ::isatty(STDERR_FILENO));
    ImportOptions options;
    options.split = arguments.split;
    options.force = arguments.force;
    options.progress = [&](const std::string& text) {
        if (interrupted)
            throw std::runtime_error("interrupted; " + arguments.outDir + " is left as it was");
        progress.show(text);
    };
    catchInterrupts();
    try {
        // A replacement of OUTDIR's dictionary that an earlier import left
        // unfinished is finished (or undone) first, and told; one that cannot
        // be is the import's error.
        const slovar::layout::SwapRecovery swap = slovar::layout::recoverInterruptedSwap(arguments.outDir);
        if (swap.outcome != slovar::layout::SwapRecovery::Outcome::NotFinished &&
            swap.outcome != slovar::layout::SwapRecovery::Outcome::Busy && !swap.message.empty())
            printError(swap.message);
        const ImportReport report = importDictionary(format, arguments.sourcePath, arguments.outDir, options);
        progress.clear();
        if (!arguments.quiet)
            std::fprintf(stderr, "slovar-import: %s\n", summaryOf(report).c_str());
        return kDone;
    } catch (const std::bad_alloc&) {
        progress.clear();
        printError(arguments.sourcePath + ": out of memory");
    } catch (const std::exception& e) {
        progress.clear();
        printError(e.what());
    }
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kDone;
    const std::optional<Arguments> arguments = parseArguments(argc, argv, status);
    if (!arguments)
        return status;
    const SourceFormat* format = chooseFormat(*arguments);
    if (!format)
        return kUsage;
    return runImport(*format, *arguments);
}
