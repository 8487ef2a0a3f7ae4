// File access for the game: search paths (the writable directory's "qmCache/" ahead of the shipped
// resources), full paths of names, whole-file reads and atomic whole-file writes.
//
// Full paths found along the search paths are remembered, so a name is looked for once rather than in
// every directory on each use. The memory is dropped whenever the search paths change and whenever a
// file is written or installed under one of them (writeStringToFile, the package installer through
// forgetResolvedPaths); a remembered file that has gone is looked for afresh. A file put on a search
// path by other means is seen once forgetResolvedPaths has been called.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

// Folder of the resource root that holds the generated stand-in art.
inline constexpr const char* kGeneratedDir = "generated/";

class FileUtils {
public:
    static FileUtils& getInstance();

    // Directory of the shipped resources (res/). Defaults to the build's res/ directory.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Writable directory, always ending in "/". Created when set.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // Search order: writable "qmCache/", then extra paths added in front, then the resource root, then
    // its "generated/" folder of stand-in art (tools/art/generate.py).
    std::vector<std::string> getSearchPaths() const;
    void addSearchPath(const std::string& dir, bool front = false);
    void clearExtraSearchPaths();

    // Absolute path of a relative name found on the search paths; an absolute name is returned as it
    // is when it exists; "" when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    // The same, but a name found before is answered from memory without looking at the disk: for a
    // caller that opens the file at once and, when that fails, calls forgetFullPath and asks again.
    std::string rememberedFullPath(const std::string& name) const;
    void forgetFullPath(const std::string& name) const;
    // Drops every remembered path: for whoever puts files on the search paths or takes them away.
    void forgetResolvedPaths() const { resolved_.clear(); }
    bool isFileExist(const std::string& name) const;

    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Writes a whole file at an absolute path atomically (temporary file, flush, rename).
    // mode is the permission of a newly created file. Drops the remembered paths.
    static bool writeStringToFile(const std::string& data, const std::string& fullPath, unsigned mode = 0644);

    // Restores the defaults: resource root of the build, writable path of the process ($HOME/.local/share/
    // horrorclient, not created here), no extra paths.
    void reset();

private:
    FileUtils();
    // The first search path holding the name, probed on disk; "" for none.
    std::string probe(const std::string& name) const;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> extraPaths_;
    // Relative name -> full path found for it; names found nowhere are not kept.
    mutable std::unordered_map<std::string, std::string, Hash, std::equal_to<>> resolved_;
};

// Joins directory and name with exactly one "/".
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace host
