#pragma once
// A big page read on a thread of its own, while the viewer shows its first
// paragraphs (loadPageFile).

#include <chrono>
#include <memory>
#include <string>

#include "pages/richdocument.h"

namespace slovar {

class ReadOnlyFile;

class PageReading {
public:
    // Starts reading the page on a thread of its own: its first bytes, and
    // the rest from `rest` (read on from where those end) up to `limit` bytes
    // in all. A read that fails ends the page there.
    PageReading(std::string bytes, std::unique_ptr<ReadOnlyFile> rest, std::size_t limit);
    // Lets the page go: a reading not done yet stops soon after, on its own
    // thread, without being waited for.
    ~PageReading();
    PageReading(const PageReading&) = delete;
    PageReading& operator=(const PageReading&) = delete;

    // Whether the whole page is read.
    bool ready() const;
    // Waits up to `wait` for it; true once it is read.
    bool waitReady(std::chrono::milliseconds wait) const;
    // The whole page, waiting for it if need be; throws what reading it threw
    // (memory running out).
    const RichDocument& whole() const;
    // The whole page, taken out of the reading (waiting for it): only for
    // its one holder, as whole() is empty afterwards.
    RichDocument take();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace slovar
