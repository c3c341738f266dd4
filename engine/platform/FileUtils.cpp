/*
 * Turns asset names into full paths along the search folders, reads whole files, and writes files
 * through a temporary neighbour that is renamed into place. The lookups by name go through
 * fullPathForFilename, which tries the folders of getSearchPaths in order; the writing methods
 * take their path as given and search nothing. The writable folder is settled late: the
 * constructor and setWritablePath only store a request, and the first getWritablePath creates and
 * checks it, switches to a temporary folder if need be, and remembers the outcome.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* kLogTag = "files";

// An empty path stays empty: as a search entry it means the resource root itself.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Where the desktop keeps per-user data, following the XDG base directory rules.
std::string defaultWritablePath() {
    // With XDG_DATA_HOME=/data the result is "/data/pelmora/". An unset, empty or relative value
    // is passed over for HOME, where /home/u gives "/home/u/.local/share/pelmora/".
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome))
        return withTrailingSlash(dataHome) + "pelmora/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home))
        return withTrailingSlash(home) + ".local/share/pelmora/";
    // With neither variable usable the request stays empty, which folderWriteProblem reports as a
    // problem, so getWritablePath ends up in the fallback folder.
    return {};
}

std::string fallbackWritablePath() {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error)
        temp = "/tmp";
    return withTrailingSlash((temp / "pelmora-writable").string());
}

// The permissions the folders should get are 0777 exactly, so the umask is cleared around
// the call (the main thread is the only one that creates folders).
std::error_code makeDirectories(const std::string& path) {
    std::error_code error;
    // The system takes the umask bits away from the mode of each new folder: under a umask of 022
    // they would come out as 0755.
    mode_t previousMask = ::umask(0);
    fs::create_directories(path, error);
    ::umask(previousMask);
    if (error)
        return error;
    // Success has to mean that a folder stands at the path, so anything else found there becomes
    // not_a_directory; an error from the check itself is returned as it is.
    if (!fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

}  // namespace

std::string FileUtils::folderWriteProblem(const std::string& dir) {
    if (dir.empty())
        return "no folder given";
    // Checking also creates: a missing folder is made here, parents included, before its
    // permissions are looked at.
    std::error_code error = makeDirectories(dir);
    if (error)
        return error.message();
    // Adding a file to a folder takes search permission as well as write permission, so both are
    // asked for.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part of the data: if 4 of 10 bytes went out, the next round starts
        // at the fifth with 6 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Beside the target so that the rename stays on one file system; unique per process and call.
std::string temporaryNameFor(const std::string& path) {
    // In process 812 the first write to "a.json" uses "a.json.tmp812-1" and the next write, to
    // whatever path, ends in "-2".
    static unsigned counter = 0;
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// The default writable path is only recorded here; no folder is created until getWritablePath is
// called.
FileUtils::FileUtils() : m_requestedWritablePath(defaultWritablePath()) {
    std::error_code error;
    fs::path cwd = fs::current_path(error);
    m_resourceRoot = withTrailingSlash(error ? std::string(".") : cwd.string());
}

bool FileUtils::setResourceRoot(const std::string& dir) {
    std::error_code error;
    if (dir.empty() || !fs::is_directory(dir, error))
        return false;
    // Made absolute so that a later change of the working directory does not move the root. From
    // /game, "assets/../pack" is stored as "/game/pack/".
    m_resourceRoot = withTrailingSlash(fs::absolute(dir, error).lexically_normal().string());
    return true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchEntries.clear();
    for (const std::string& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    // The slash goes on before the comparison, so "kelvra" and "kelvra/" count as one entry. A
    // repeated entry keeps its earlier place in the order.
    std::string entry = withTrailingSlash(path);
    if (std::find(m_searchEntries.begin(), m_searchEntries.end(), entry) == m_searchEntries.end())
        m_searchEntries.push_back(entry);
}

std::string FileUtils::resolveEntry(const std::string& entry) const {
    return isAbsolute(entry) ? entry : m_resourceRoot + entry;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    for (const std::string& entry : m_searchEntries) {
        std::string full = resolveEntry(entry);
        // An entry that resolves to the root, such as the empty one, is left out here because the
        // root is appended below; listing it first does not raise its priority.
        if (full != m_resourceRoot)
            paths.push_back(full);
    }
    paths.push_back(m_resourceRoot);
    return paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    if (isAbsolute(name))
        return pathExists(name) ? name : std::string();
    // The first match wins whatever its kind: a folder in an earlier entry hides a file of the
    // same name in a later one, and isFileExist then answers false.
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = folder + name;
        if (pathExists(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string contents;
    std::string path = fullPathForFilename(name);
    // A read that fails midway leaves the bytes it already got in the string; they are dropped so
    // that callers never see part of a file.
    if (!path.empty() && !readWholeFile(path, contents))
        contents.clear();
    return contents;
}

bool FileUtils::readWholeFile(const std::string& fullPath, std::string& contents) {
    contents.clear();
    std::error_code error;
    // Checked before opening because a folder can be opened for reading too, and opening a named
    // pipe could block.
    if (!fs::is_regular_file(fullPath, error))
        return false;
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[64 * 1024];
    ssize_t got = 0;
    // Zero means end of file, so the loop ends with `got` at 0 after a complete read and below 0
    // after an error; the return value rests on that.
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return got == 0;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text = getStringFromFile(name);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    std::string path = fullPathForFilename(dir);
    std::error_code error;
    if (path.empty() || !fs::is_directory(path, error))
        return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Paths into the folder are given to the readers whole, and a relative one would be looked
    // for in the pack: a saved picture could then not be shown again.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    // An empty request stays empty instead of turning into the working directory.
    m_requestedWritablePath = withTrailingSlash(dir.empty() || error ? dir : absolute.string());
    // Dropping the remembered folder makes the next getWritablePath check the new request.
    m_writablePath.clear();
}

std::string FileUtils::getWritablePath() {
    // Once chosen, the folder is not checked again until setWritablePath clears it.
    if (!m_writablePath.empty())
        return m_writablePath;
    std::string problem = folderWriteProblem(m_requestedWritablePath);
    if (problem.empty()) {
        m_writablePath = m_requestedWritablePath;
        return m_writablePath;
    }
    std::string fallback = fallbackWritablePath();
    logTagged(LogPriority::Error, kLogTag,
              "writable folder \"%s\" is not usable (%s); using \"%s\"",
              m_requestedWritablePath.c_str(), problem.c_str(), fallback.c_str());
    std::string fallbackProblem = folderWriteProblem(fallback);
    if (!fallbackProblem.empty()) {
        logTagged(LogPriority::Error, kLogTag, "fallback folder \"%s\" is not usable either (%s)",
                  fallback.c_str(), fallbackProblem.c_str());
    }
    // Kept even when its own check failed, so later calls return the same path without logging
    // again.
    m_writablePath = fallback;
    return m_writablePath;
}

// An empty vector may hand over a null pointer; with size 0 writeAll never touches it and an empty
// file results.
bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeBytes(const char* data, std::size_t size, const std::string& path) {
    std::string temporary = temporaryNameFor(path);
    // O_EXCL refuses a name that already exists, so no other file is overwritten. The target ends
    // up with this new file's permissions (0666 less the umask), not those of the file it
    // replaces.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        logTagged(LogPriority::Error, kLogTag, "cannot write \"%s\": %s", path.c_str(),
                  std::strerror(errno));
        return false;
    }
    // fsync before the rename: after a crash the new name must not point at empty data.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is released after a failed
    // write too; an error it reports also stops the rename.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        logTagged(LogPriority::Error, kLogTag, "cannot write \"%s\": %s", path.c_str(),
                  std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code error;
    // Removing a path that does not exist sets no error and so counts as success. An empty folder
    // is removed as well.
    fs::remove(path, error);
    return !error;
}

bool FileUtils::createDirectory(const std::string& path) {
    // An error_code converts to true when it holds an error, hence the negation.
    return !makeDirectories(path);
}

}  // namespace engine
