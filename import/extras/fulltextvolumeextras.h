#pragma once
// The full-text index as the importer and the demo builder write it: each
// volume's articles indexed as the volume is written, into its
// layout::kFullTextFolder in the staging folder, so the index is moved into
// place with the rest of the volume and the viewer finds it there.
//
// The articles' words are indexed under their lemmas as the word forms of
// every volume tell (fulltext/lemmaterms.h), read from the staging folder
// as the viewer reads them: every volume's index and forms file are written
// before this is told its first volume.

#include <memory>
#include <string>

#include "import/writer/dictionarywriter.h"

namespace slovar::fulltext {

class FullTextIndexWriter;

class FullTextVolumeExtras : public import::VolumeExtras {
public:
    // folder: the output folder the dictionary is written to.
    explicit FullTextVolumeExtras(const import::OutputFolder& folder);
    ~FullTextVolumeExtras() override;

    // Throw import::WriteError when the index cannot be written.
    void beginVolume(const std::string& prefix) override;
    void addEntry(const import::WrittenEntry& entry) override;
    void endVolume(import::OutputFolder& folder, const std::string& prefix) override;

private:
    struct StagedForms;

    const import::OutputFolder& folder_;
    std::string volume_;  // the volume's folder in the staging folder, ending with '/'
    std::unique_ptr<StagedForms> forms_;
    std::unique_ptr<FullTextIndexWriter> writer_;
};

}  // namespace slovar::fulltext
