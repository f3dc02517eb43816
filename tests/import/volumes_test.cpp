// Over 50,000 entries: refused without volumes, else cut into volumes
// between letters where a letter fits a volume, each a whole dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/writer/dictionarywriter.h"
#include "tests/import/importtestutil.h"
#include "index/firstarticlepage.h"
#include "index/loadwordindex.h"
#include "import/writer/outputfolder.h"
#include "pages/qt/pagelisting.h"
#include "tests/common/tempdir.h"

using namespace slovar;
using namespace slovar::import;
using namespace importtest;

namespace {

TEST(Volumes, CutBetweenLettersAndInsideOnlyALetterLargerThanAVolume) {
    Source source;
    const std::pair<std::string, int> letters[] = {{"а", 30000}, {"б", 25000}, {"в", 60000}};
    for (const auto& [letter, count] : letters)
        for (int i = 0; i < count; ++i)
            source.cards.push_back(card({letter + std::to_string(i)}, {"x"}));
    const DictionaryWriter writer(source);
    ASSERT_EQ(writer.entryCount(), 115000u);

    const TempDir dir;
    {
        OutputFolder folder(dir.path() + "one", false);
        try {
            writer.write(folder, {});
            FAIL() << "written as one dictionary";
        } catch (const TooManyEntries& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("115000"), std::string::npos) << message;
            EXPECT_NE(message.find("--split"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});

    // The extras of each volume, told as it is written and told after.
    struct Recorder : VolumeExtras {
        std::vector<std::string> calls;
        void beginVolume(const std::string& prefix) override { calls.push_back("begin " + prefix); }
        void addEntry(const WrittenEntry& e) override {
            calls.push_back(std::to_string(e.entry) + " " + std::string(e.display) + " " + std::string(e.pageName));
        }
        void endVolume(OutputFolder&, const std::string& prefix) override { calls.push_back("end " + prefix); }
    };
    Recorder during, after;
    OutputFolder folder(dir.path() + "out", false);
    WriteOptions options;
    options.split = true;
    options.extras = &during;
    const WriteReport report = writer.write(folder, options);
    writer.tellIndexExtras(after, folder, report);
    folder.commit(report.written);
    EXPECT_EQ(during.calls.size(), 115000u + 6u);
    EXPECT_EQ(during.calls[30000 + 1], "end 1/");
    EXPECT_TRUE(after.calls == during.calls);
    EXPECT_EQ(report.volumes, 3u);
    EXPECT_EQ(report.written, (std::vector<std::string>{"1", "2", "3"}));

    // А alone; Б, then what is left of the volume filled with В; the rest of В.
    std::vector<std::string> v;  // В's words in their order: digits in byte order
    for (int i = 0; i < 60000; ++i)
        v.push_back("В" + std::to_string(i));
    std::sort(v.begin(), v.end());
    const std::pair<std::string, std::string> firstAndLast[] = {
        {"А0", "А9999"}, {"Б0", v[24999]}, {v[25000], v.back()}};
    const std::uint32_t sizes[] = {30000, 50000, 35000};
    std::string previousLast;
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v + 1);
        const std::string appDir = dir.path() + "out/" + std::to_string(v + 1) + "/";
        WordIndex index;
        LoadWordIndex(appDir, index);
        EXPECT_EQ(index.entryCount(), sizes[v]);
        const std::vector<std::string> text = indexLines(appDir + "text/text.cd");
        ASSERT_EQ(text.size(), sizes[v]);
        EXPECT_EQ(utf8(text.front()), firstAndLast[v].first);
        EXPECT_EQ(utf8(text.back()), firstAndLast[v].second);
        // The stubs of the letters no volume has words for are in the first
        // volume alone, and no volume has stubs of the others: paging from
        // one volume into the next meets none, and each volume's first page
        // holds articles.
        const std::vector<std::string> listing = listPages(appDir + "data/");
        for (const char* stub : {"0040.rtf", "0060.rtf", "0061.rtf", "0260.rtf", "0290.rtf"})
            EXPECT_EQ(std::find(listing.begin(), listing.end(), stub) != listing.end(), v == 0) << stub;
        const std::pair<const char*, int> letterPages[] = {{"0010.rtf", 0}, {"0020.rtf", 1}};  // А, Б
        for (const auto& [page, volume] : letterPages)
            EXPECT_EQ(std::find(listing.begin(), listing.end(), page) != listing.end(), v == volume) << page;
        ASSERT_FALSE(listing.empty());
        EXPECT_EQ(listing.front(), firstArticlePage(index));
    }
}

}  // namespace
