#include "pages/pagereading.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "base/readonlyfile.h"
#include "pages/rtfreader.h"
#include "base/threadpriority.h"

namespace slovar {

// What the reading thread and the page's owners share; the last of them to
// let go frees the page, so a page dropped while it is read is freed on the
// reading thread.
struct PageReading::Shared {
    std::mutex mutex;
    std::condition_variable readyChanged;
    bool done = false;
    std::atomic<bool> stop{false};
    RichDocument page;
    std::exception_ptr failure;
};

PageReading::PageReading(std::string bytes, std::unique_ptr<ReadOnlyFile> rest, std::size_t limit)
    : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_, bytes = std::move(bytes), rest = std::move(rest), limit]() mutable {
        runBehindTheWindow();
        RichDocument page;
        std::exception_ptr failure;
        try {
            char buffer[64 * 1024];
            while (rest && bytes.size() < limit && !shared->stop) {
                const long got = rest->read(buffer, sizeof buffer);
                if (got <= 0)
                    break;
                bytes.append(buffer, std::min(static_cast<std::size_t>(got), limit - bytes.size()));
            }
            rest.reset();
            page = looksLikeRtf(bytes) ? readRichText(bytes, &shared->stop) : readPage(bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        std::string().swap(bytes);
        {
            const std::lock_guard lock(shared->mutex);
            shared->page = std::move(page);
            shared->failure = failure;
            shared->done = true;
        }
        shared->readyChanged.notify_all();
    }).detach();
}

PageReading::~PageReading() { shared_->stop = true; }

bool PageReading::ready() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->done;
}

bool PageReading::waitReady(std::chrono::milliseconds wait) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->readyChanged.wait_for(lock, wait, [this] { return shared_->done; });
}

const RichDocument& PageReading::whole() const {
    std::unique_lock lock(shared_->mutex);
    shared_->readyChanged.wait(lock, [this] { return shared_->done; });
    if (shared_->failure)
        std::rethrow_exception(shared_->failure);
    return shared_->page;
}

RichDocument PageReading::take() {
    whole();
    const std::lock_guard lock(shared_->mutex);
    return std::move(shared_->page);
}

}  // namespace slovar
