#pragma once
// A scratch folder for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class PageTempDir {
public:
    PageTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slovar-pages-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern + '/';
    }
    ~PageTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PageTempDir(const PageTempDir&) = delete;
    PageTempDir& operator=(const PageTempDir&) = delete;

    // The folder, ending with '/'.
    const std::string& path() const { return path_; }

    // Writes bytes to path() + relative, creating its folders.
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = path_ + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string path_;
};
