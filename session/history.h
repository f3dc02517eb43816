#pragma once
// The pages the reader has been shown, in order, and where the reader was in
// each: the selection and the line at the top of the view, both in viewer
// offsets, so that going back puts the reader where the page was left. A new
// page shown after going back drops the pages ahead, as a browser does. The
// oldest places go once there are kMaxPlaces.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace slovar {

// Where the reader was in a page: the selection and the first line in view.
struct PageView {
    int selectionStart = 0;
    int selectionLength = 0;
    int top = 0;
    bool operator==(const PageView&) const = default;
};

struct HistoryPlace {
    std::size_t volume = 0;
    std::string page;  // UTF-8 bare file name, as Session::currentPage
    PageView view;
    bool operator==(const HistoryPlace&) const = default;
};

class History {
public:
    static constexpr std::size_t kMaxPlaces = 200;

    // A page shown: it becomes the current place, after the current one.
    // The same page as the current one is no new place.
    void visit(std::size_t volume, const std::string& page);
    // Where the reader is in the current page, kept for the return to it.
    void keep(const PageView& view);

    bool canGoBack() const { return current_ > 0; }
    bool canGoForward() const { return current_ + 1 < places_.size(); }
    // The place before (-1) or after (+1) the current one, or none; step
    // moves to it.
    std::optional<HistoryPlace> peek(int step) const;
    void step(int step);

    void clear();
    std::size_t size() const { return places_.size(); }
    const HistoryPlace* current() const { return places_.empty() ? nullptr : &places_[current_]; }

private:
    std::vector<HistoryPlace> places_;
    std::size_t current_ = 0;
};

}  // namespace slovar
