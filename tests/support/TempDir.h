// A scratch directory for file tests, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace testsupport {

// Owns one directory made by mkdtemp and removes it, with everything in it, on destruction;
// copying is deleted so two objects never remove the same directory.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torvic-test-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX inside the buffer itself, which is why a mutable
        // std::string is built and its data() is passed.
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Owner permissions are added first so that entries a test made read-only can still be
        // removed; the error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Dir() const { return path_; }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string p = Path(name);
        // The stream is opened in binary mode, so CR LF bytes are written unchanged, and it is
        // closed at the end of this statement, before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts only the direct entries of the directory.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                 std::filesystem::directory_iterator()));
    }

private:
    std::string path_;
};

}  // namespace testsupport
