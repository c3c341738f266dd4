#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Files of the game: asset lookup through search paths under the resource root, and the
// writable folder where the game keeps its pictures and settings. One per process.
//
// Every search entry is a folder ending in '/'. Relative entries live under the resource
// root, and the root itself is always the last entry, so with the entries ["kelvra/"] a name
// is tried as root + "kelvra/" + name first and then as root + name.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // --- Assets ----------------------------------------------------------------------------
    // The asset folder. False (and nothing changes) when it is not an existing folder.
    bool setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    // Full folder paths in lookup order; the resource root comes last.
    std::vector<std::string> getSearchPaths() const;

    // The first existing file or folder for `name` along the search paths; an absolute name
    // stands for itself. Empty when nothing exists: callers decide whether that is worth a log.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;
    // Whole file contents, looked up like fullPathForFilename; empty when missing or unreadable.
    // A folder of that name reads as missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;
    // Sorted names of the entries of a folder (looked up like fullPathForFilename).
    std::vector<std::string> listFiles(const std::string& dir) const;

    // The contents of the regular file at `fullPath`; false when it is anything else or
    // cannot be read.
    static bool readWholeFile(const std::string& fullPath, std::string& contents);

    // --- Writable folder -------------------------------------------------------------------
    void setWritablePath(const std::string& dir);
    // Ends with '/'. Created on first use; when it cannot be created or written to, a line is
    // logged and a folder under the temporary directory is used instead.
    std::string getWritablePath();
    // The folder asked for (ending with '/', or empty when none is known), also when
    // getWritablePath() had to use another: what earlier runs saved there is still worth reading.
    const std::string& getRequestedWritablePath() const { return m_requestedWritablePath; }
    // Empty when `dir` exists (or could be made) and takes new files; otherwise the reason.
    static std::string folderWriteProblem(const std::string& dir);

    // --- Writing (full paths) ----------------------------------------------------------------
    // Atomic: the data goes to a temporary file beside `path` that is then renamed over it, so
    // a reader sees the old contents or the new, never a part. False on any failure.
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path);
    // True when the file is gone afterwards, also when it was never there.
    bool removeFile(const std::string& path);
    // Creates missing parents too; permissions 0777 whatever the process umask. True when the
    // folder exists afterwards.
    bool createDirectory(const std::string& path);

  private:
    FileUtils();
    std::string resolveEntry(const std::string& entry) const;
    bool writeBytes(const char* data, std::size_t size, const std::string& path);

    std::string m_resourceRoot;
    std::vector<std::string> m_searchEntries;  // as given, without the root
    std::string m_requestedWritablePath;
    std::string m_writablePath;  // checked and usable; empty until first asked for
};

}  // namespace engine
