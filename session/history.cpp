/*
 * Keeps the shown pages in a list with an index to the current one; keep() writes to the place at
 * that index, so it must run before visit() or step() moves it.
 */
#include "session/history.h"

namespace slovar {

void History::visit(std::size_t volume, const std::string& page) {
    if (const HistoryPlace* here = current(); here && here->volume == volume && here->page == page)
        return;
    if (!places_.empty())
        places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, places_.end());
    places_.push_back({volume, page, {}});
    if (places_.size() > kMaxPlaces)
        places_.erase(places_.begin());
    current_ = places_.size() - 1;
}

void History::keep(const PageView& view) {
    if (!places_.empty())
        places_[current_].view = view;
}

std::optional<HistoryPlace> History::peek(int step) const {
    if (step < 0 ? !canGoBack() : step > 0 ? !canGoForward() : places_.empty())
        return std::nullopt;
    // A step of -1 converts to the largest size_t and the unsigned sum wraps round: 3 and -1 give
    // 2.
    return places_[current_ + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(step))];
}

void History::step(int step) {
    if (peek(step))
        current_ = current_ + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(step));
}

void History::clear() {
    places_.clear();
    current_ = 0;
}

}  // namespace slovar
