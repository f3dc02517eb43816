#include "import/extras/fulltextvolumeextras.h"

#include "base/cp1251.h"
#include "index/layout/dictionarylayout.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"
#include "import/writer/outputfolder.h"

namespace slovar::fulltext {

FullTextVolumeExtras::FullTextVolumeExtras(const import::OutputFolder& folder) : folder_(folder) {}

FullTextVolumeExtras::~FullTextVolumeExtras() = default;

void FullTextVolumeExtras::beginVolume(const std::string& prefix) {
    volume_ = folder_.staging().string() + '/' + prefix;
    try {
        writer_ = std::make_unique<FullTextIndexWriter>(volume_ + layout::kFullTextFolder);
    } catch (const FullTextError& e) {
        throw import::WriteError(e.what());
    }
}

void FullTextVolumeExtras::addEntry(const import::WrittenEntry& entry) {
    if (!writer_)
        return;
    try {
        writer_->addArticle(entry.entry, cp1251::toUtf8(entry.display), entry.plainText);
    } catch (const FullTextError& e) {
        throw import::WriteError(e.what());
    }
}

void FullTextVolumeExtras::endVolume(import::OutputFolder&, const std::string&) {
    if (!writer_)
        return;
    try {
        // The index and the pages are written by now: the key the viewer
        // checks the index against is theirs.
        writer_->setSourceKey(volumeSourceKey(volume_));
        writer_->commit();
    } catch (const FullTextError& e) {
        writer_.reset();
        throw import::WriteError(e.what());
    }
    writer_.reset();
}

}  // namespace slovar::fulltext
