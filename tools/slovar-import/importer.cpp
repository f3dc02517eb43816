#include "importer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "dictionarylayout.h"
#include "dictionarywriter.h"
#include "formsextras.h"
#include "fulltextvolumeextras.h"
#include "importheap.h"
#include "outputfolder.h"
#include "sourcefile.h"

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

    auto say = [&](const std::string& text) {
        if (options.progress)
            options.progress(text);
    };
    // The import's blocks come from a heap of about its size, in large pages.
    std::uint64_t sourceBytes = sourceFile.size();
    for (const std::string& companion : format.companionsOf(sourcePath)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(companion, error);
        sourceBytes += error ? 0 : size;
    }
    ImportHeap heap(static_cast<std::size_t>(std::min<std::uint64_t>(3 * sourceBytes, SIZE_MAX)));
    say("reading " + sourcePath);
    Source source = format.read(sourceFile);
    say("sorting the entries");
    const DictionaryWriter writer(source);
    if (writer.entryCount() == 0)
        throw ImportError(sourcePath + ": no headword holds anything to index");

    // The full-text index takes each article's text as it is written; the
    // word forms need only the index lines, so they are made after the
    // writing, once the cards are let go: the word list and the cards are
    // never in memory at once.
    std::optional<fulltext::FullTextVolumeExtras> fullText;
    if (options.fullText)
        fullText.emplace(folder);

    WriteOptions writeOptions;
    // Without extras the writer builds no article's plain text.
    writeOptions.extras = fullText ? &*fullText : nullptr;
    writeOptions.split = options.split;
    writeOptions.pageBytes = options.pageBytes;
    writeOptions.progress = [&](std::size_t done, std::size_t total) {
        say("writing entry " + std::to_string(done) + " of " + std::to_string(total));
    };
    WriteReport written;
    try {
        written = writer.write(folder, writeOptions);
    } catch (const TooManyEntries& tooMany) {
        throw ImportError(sourcePath + ": " + tooMany.what());
    } catch (const TooManyPages& tooMany) {
        throw ImportError(sourcePath + ": " + tooMany.what());
    }

    std::optional<forms::FormsExtras> wordForms;
    if (options.wordForms) {
        source.cards = CardStore();
        say("reading the word list");
        wordForms.emplace();
        if (wordForms->writes()) {
            say("writing the word forms");
            writer.tellIndexExtras(*wordForms, folder, written);
        }
    }
    written.pageOf = {};

    folder.commit(written.written, oldPartsReplaced(folder, written));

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
    report.fullTextWritten = fullText.has_value();
    return report;
}

}  // namespace slovar::import
