// Feeds arbitrary bytes to the rich-text reader and checks what the viewer
// relies on: at least one paragraph, no paragraph break inside a run, and the
// viewer offsets agreeing with the plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/richdocument.h"
#include "pages/rtfreader.h"
#include "pages/textfind.h"
#include "pages/vieweroffsets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const slovar::RichDocument doc = slovar::readRichText(bytes);
    if (doc.paragraphs.empty())
        std::abort();
    for (const slovar::Paragraph& p : doc.paragraphs)
        for (const slovar::TextRun& r : p.runs)
            for (char16_t c : r.text)
                if (c == u'\r' || c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
                    std::abort();
    const std::u16string text = doc.plainText();
    const slovar::ViewerOffsets offsets(doc.paragraphLengths());
    if (offsets.viewerLength() != static_cast<int>(text.size()))
        std::abort();
    if (size > 4) {
        // Search for a piece of the text itself: it must be found at or before
        // where it was taken from.
        const std::size_t at = data[0] % (text.size() + 1);
        const std::u16string_view what = std::u16string_view(text).substr(at, data[1] % 8 + 1);
        if (!what.empty()) {
            const int found = slovar::findText(text, what, 0, static_cast<int>(text.size()), false, false);
            if (found < 0 || found > static_cast<int>(at))
                std::abort();
            if (slovar::findExact(text, what) > static_cast<int>(at))
                std::abort();
        }
    }
    return 0;
}
