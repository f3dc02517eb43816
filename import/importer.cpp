#include "import/importer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "index/layout/dictionarylayout.h"
#include "import/writer/dictionarywriter.h"
#include "import/extras/formsextras.h"
#include "import/extras/fulltextvolumeextras.h"
#include "base/memorytuning.h"
#include "import/writer/outputfolder.h"
#include "import/writer/scratchfile.h"
#include "import/formats/sourcefile.h"

namespace slovar::import {

namespace {

// What the output folder holds of an old dictionary that the new one replaces
// whatever its layout: volumes replace a single dictionary's text/ and data/,
// one dictionary replaces every volume, and fewer volumes the ones past the
// new last.
std::vector<std::string> oldPartsReplaced(const OutputFolder& folder, const WriteReport& written) {
    std::vector<std::string> oldParts;
    for (const std::string& name : folder.existingVolumes())
        if (std::find(written.written.begin(), written.written.end(), name) == written.written.end())
            oldParts.push_back(name);
    if (written.volumes > 0)
        oldParts.insert(oldParts.end(), {layout::kIndexFolder, layout::kPageFolder});
    return oldParts;
}

// The articles' plain text, put aside on disk as the pages are written and
// read back in the same order once the cards are let go, so that the
// full-text index never shares memory with them.
class SpilledTexts : public VolumeExtras {
public:
    explicit SpilledTexts(const OutputFolder& folder)
        : file_(folder.staging(), "the articles' text for the full-text index") {}

    void beginVolume(const std::string&) override {}
    void addEntry(const WrittenEntry& entry) override {
        const std::uint64_t size = entry.plainText.size();
        file_.append(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
        file_.append(entry.plainText);
    }
    void endVolume(OutputFolder&, const std::string&) override {}

    // Back to the first text: next() then gives them one by one.
    void rewind() { read_ = 0; }
    // Valid until the next call.
    std::string_view next() {
        std::uint64_t size = 0;
        std::memcpy(&size, file_.readOn(read_, sizeof size).data(), sizeof size);
        const std::string_view text = file_.readOn(read_ + sizeof size, static_cast<std::size_t>(size));
        read_ += sizeof size + size;
        return text;
    }

private:
    ScratchFile file_;
    std::uint64_t read_ = 0;
};

// Progress for a person watching, when the caller asked for it.
void say(const ImportOptions& options, const std::string& text) {
    if (options.progress)
        options.progress(text);
}

// What the import reads: the source and its companion files, in bytes.
std::uint64_t bytesToRead(const SourceFormat& format, const SourceFile& sourceFile, const std::string& sourcePath) {
    std::uint64_t bytes = sourceFile.size();
    for (const std::string& companion : format.companionsOf(sourcePath)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(companion, error);
        bytes += error ? 0 : size;
    }
    return bytes;
}

// The index and the pages, with every article's plain text put aside in
// texts when it is given; a source with more entries or pages than a
// dictionary holds is the source's error.
WriteReport writePages(const DictionaryWriter& writer, OutputFolder& folder, SpilledTexts* texts,
                       const std::string& sourcePath, const ImportOptions& options) {
    WriteOptions writeOptions;
    // Without extras the writer builds no article's plain text.
    writeOptions.extras = texts;
    writeOptions.split = options.split;
    writeOptions.pageBytes = options.pageBytes;
    writeOptions.progress = [&](std::size_t done, std::size_t total) {
        say(options, "writing entry " + std::to_string(done) + " of " + std::to_string(total));
    };
    try {
        return writer.write(folder, writeOptions);
    } catch (const TooManyEntries& tooMany) {
        throw ImportError(sourcePath + ": " + tooMany.what());
    } catch (const TooManyPages& tooMany) {
        throw ImportError(sourcePath + ": " + tooMany.what());
    }
}

// The full-text index of every volume, from the texts put aside.
void writeFullText(const DictionaryWriter& writer, OutputFolder& folder, const WriteReport& written,
                   SpilledTexts& texts, const ImportOptions& options) {
    texts.rewind();
    fulltext::FullTextVolumeExtras fullText(folder);
    writer.tellIndexExtras(
        fullText, folder, written, [&](std::size_t) { return texts.next(); },
        [&](std::size_t done, std::size_t total) {
            say(options, "indexing the text of entry " + std::to_string(done) + " of " + std::to_string(total));
        });
}

ImportReport reportOf(const DictionaryWriter& writer, const WriteReport& written,
                      const std::optional<forms::FormsExtras>& wordForms, const ImportOptions& options) {
    ImportReport report;
    report.entries = written.entries;
    report.pages = written.pages;
    report.volumes = written.volumes;
    report.replaced = writer.replaced();
    report.skipped = writer.skipped();
    report.merged = writer.merged();
    report.cut = written.cut;
    report.formsWritten = wordForms && wordForms->writes();
    report.entriesWithForms = wordForms ? wordForms->entriesWithForms() : 0;
    report.fullTextWritten = options.fullText;
    return report;
}

}  // namespace

ImportReport importDictionary(const SourceFormat& format, const std::string& sourcePath, const std::string& outDir,
                              const ImportOptions& options) {
    // Both ends are checked before the source, which may be large, is read:
    // opening the source is its one check, and what is read is what was checked.
    SourceFile sourceFile(sourcePath);
    OutputFolder folder(outDir, options.force);
    if (folder.mayReplace(sourcePath))
        throw WriteError(sourcePath + ": the source lies in a folder of " + outDir +
                         " that the import would replace; write the dictionary elsewhere");

    // The import's blocks come from a heap of about its size, in large pages.
    const std::uint64_t sourceBytes = bytesToRead(format, sourceFile, sourcePath);
    ImportHeap heap(static_cast<std::size_t>(std::min<std::uint64_t>(3 * sourceBytes, SIZE_MAX)));
    say(options, "reading " + sourcePath);
    Source source = format.read(sourceFile);
    say(options, "sorting the entries");
    const DictionaryWriter writer(source);
    if (writer.entryCount() == 0)
        throw ImportError(sourcePath + ": no headword holds anything to index");

    // The pages are written first, with every article's plain text put
    // aside for the full-text index; the cards are let go then, and the
    // full-text index and the word forms (which need only the index lines)
    // are made after: the cards, the full-text writer and the word list are
    // never in memory together.
    std::optional<SpilledTexts> texts;
    if (options.fullText)
        texts.emplace(folder);
    WriteReport written = writePages(writer, folder, texts ? &*texts : nullptr, sourcePath, options);
    source.cards = CardStore();
    if (texts) {
        writeFullText(writer, folder, written, *texts, options);
        texts.reset();
    }
    std::optional<forms::FormsExtras> wordForms;
    if (options.wordForms) {
        say(options, "reading the word list");
        wordForms.emplace();
        if (wordForms->writes()) {
            say(options, "writing the word forms");
            writer.tellIndexExtras(*wordForms, folder, written);
        }
    }
    written.pageOf = {};

    folder.commit(written.written, oldPartsReplaced(folder, written));
    return reportOf(writer, written, wordForms, options);
}

}  // namespace slovar::import
