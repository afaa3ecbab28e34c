// What the store's fuzz targets share: a temporary folder for the file under
// test (made once, removed at exit), a host that shows nothing, and a check
// that stops the program with a message.
#pragma once

#include "store/store_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vellamor::store::fuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "vellamor-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl + "/";
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Puts the bytes into the file `name` of the folder and returns its path.
    std::string put(const char* name, const std::uint8_t* data, std::size_t size) const {
        const std::string path = path_ + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class SilentHost : public StoreHost {
public:
    void message(std::string_view) override {}
    bool showAdvice(std::string_view, int) override { return false; }
    AdviceAnswer askAdvice(std::string_view, bool) override { return {}; }
    void busy(bool) override {}
};

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace vellamor::store::fuzz
