#include "import/extras/fulltextvolumeextras.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "base/cp1251.h"
#include "base/errors.h"
#include "forms/hunspelllemmas.h"
#include "forms/volumeforms.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"
#include "fulltext/lemmaterms.h"
#include "import/writer/outputfolder.h"
#include "index/layout/dictionarylayout.h"
#include "index/loadwordindex.h"

namespace slovar::fulltext {

// The word forms of every volume written to the staging folder: one
// dictionary there, or the volumes 1/, 2/, ...
struct FullTextVolumeExtras::StagedForms {
    forms::HunspellLemmas hunspell;
    std::vector<std::unique_ptr<WordIndex>> indexes;
    std::vector<std::unique_ptr<forms::VolumeForms>> forms;
    std::unique_ptr<LemmaTerms> lemmas;

    explicit StagedForms(const std::string& staging) {
        std::vector<std::string> folders;
        std::error_code error;
        if (std::filesystem::exists(staging + layout::kCrossIndexFile, error)) {
            folders.push_back(staging);
        } else {
            for (std::size_t v = 1;; ++v) {
                const std::string folder = staging + layout::volumeName(v) + '/';
                if (!std::filesystem::exists(folder + layout::kCrossIndexFile, error))
                    break;
                folders.push_back(folder);
            }
        }
        std::vector<const forms::VolumeForms*> formsOfVolumes;
        for (const std::string& folder : folders) {
            indexes.push_back(std::make_unique<WordIndex>());
            LoadWordIndex(folder, *indexes.back());
            forms.push_back(std::make_unique<forms::VolumeForms>(folder, *indexes.back(), &hunspell));
            formsOfVolumes.push_back(forms.back().get());
        }
        lemmas = std::make_unique<LemmaTerms>(std::move(formsOfVolumes));
    }
};

FullTextVolumeExtras::FullTextVolumeExtras(const import::OutputFolder& folder) : folder_(folder) {}

FullTextVolumeExtras::~FullTextVolumeExtras() = default;

void FullTextVolumeExtras::beginVolume(const std::string& prefix) {
    const std::string staging = folder_.staging().string() + '/';
    volume_ = staging + prefix;
    std::error_code error;
    if (!std::filesystem::exists(volume_ + layout::kCrossIndexFile, error))
        throw std::logic_error("The full-text index of " + volume_ + " is to be written after its word index");
    try {
        if (!forms_)
            forms_ = std::make_unique<StagedForms>(staging);
        writer_ = std::make_unique<FullTextIndexWriter>(volume_ + layout::kFullTextFolder);
        writer_->setLemmaTerms(forms_->lemmas.get());
    } catch (const Error& e) {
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
        // The index, the word forms and the pages are written by now: the
        // key the viewer checks the index against is theirs.
        writer_->setSourceKey(volumeSourceKey(volume_));
        writer_->commit();
    } catch (const FullTextError& e) {
        writer_.reset();
        throw import::WriteError(e.what());
    }
    writer_.reset();
}

}  // namespace slovar::fulltext
