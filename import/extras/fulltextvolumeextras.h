#pragma once
// The full-text index as the importer and the demo builder write it: each
// volume's articles indexed as the volume is written, into its
// layout::kFullTextFolder in the staging folder, so the index is moved into
// place with the rest of the volume and the viewer finds it there.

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
    const import::OutputFolder& folder_;
    std::string volume_;  // the volume's folder in the staging folder, ending with '/'
    std::unique_ptr<FullTextIndexWriter> writer_;
};

}  // namespace slovar::fulltext
