// File access for the game: search paths (the writable directory's "qmCache/" ahead of the shipped
// resources), full paths of names, whole-file reads and atomic whole-file writes.
#pragma once

#include <optional>
#include <string>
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
    bool isFileExist(const std::string& name) const;

    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Writes a whole file at an absolute path atomically (temporary file, flush, rename).
    // mode is the permission of a newly created file.
    static bool writeStringToFile(const std::string& data, const std::string& fullPath, unsigned mode = 0644);

    // Restores the defaults: resource root of the build, writable path of the process ($HOME/.local/share/
    // horrorclient, not created here), no extra paths.
    void reset();

private:
    FileUtils();
    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> extraPaths_;
};

// Joins directory and name with exactly one "/".
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace host
