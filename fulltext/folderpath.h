#pragma once
// A folder's path with or without its trailing '/', as the full-text
// library's callers give it either way: joined to a name with it, handed to
// rename() and the cache's removals without it (a trailing '/' would go
// through a link at that name).

#include <string>

namespace slovar::fulltext {

inline std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

inline std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace slovar::fulltext
