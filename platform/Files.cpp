/*
 * Opens files by a tidied name and, for reading, falls back to a search that ignores letter case.
 * openFile normalises the separators, tries that name directly, and then lets findPathIgnoringCase
 * rebuild the path one component at a time, listing a folder just where the exact spelling is
 * missing. Nothing is remembered between calls, so a later open of the same misspelt name searches
 * again.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace platform {

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> components;
    size_t begin = 0;
    while (begin <= path.size()) {
        const size_t end = path.find('/', begin);
        const size_t stop = end == std::string::npos ? path.size() : end;
        // Skips the empty pieces around extra separators: "/a//b/" gives "a" and "b".
        if (stop > begin)
            components.push_back(path.substr(begin, stop - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return components;
}

// The entry of the folder that equals the name without regard to case; the smallest such name, so the
// choice does not depend on the order the folder lists them.
std::string matchInFolder(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const char* candidate = entry->d_name;
        // Byte order decides between several matches, so "DATA" wins over "Data".
        if (::strcasecmp(candidate, name.c_str()) == 0 && (best.empty() || best > candidate))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

bool isForWriting(const char* mode) {
    return mode[0] == 'w' || mode[0] == 'a';
}

} // namespace

std::string normalisePath(const char* path) {
    std::string out;
    if (!path)
        return out;
    for (const char* p = path; *p; ++p) {
        if (!isSeparator(*p))
            out += *p;
        else if (out.empty() || out.back() != '/')
            out += '/';
    }
    return out;
}

std::string findPathIgnoringCase(const std::string& path) {
    if (exists(path))
        return path;
    const bool absolute = !path.empty() && path.front() == '/';
    // Kept either empty or ending in '/', so a component can be appended as it is; empty means the
    // current folder.
    std::string found = absolute ? "/" : "";
    for (const std::string& component : splitComponents(path)) {
        const std::string exact = found + component;
        std::string next;
        if (component == "." || component == ".." || exists(exact))
            next = exact;
        else {
            const std::string match = matchInFolder(found, component);
            if (match.empty())
                return {};
            next = found + match;
        }
        found = next + "/";
    }
    // Drops the '/' added after the last component, but leaves a lone "/" as the root.
    if (found.size() > 1)
        found.pop_back();
    return exists(found) ? found : std::string{};
}

FILE* openFile(const char* path, const char* mode) {
    if (!path || !mode)
        return nullptr;
    const std::string normal = normalisePath(path);
    if (normal.empty())
        return nullptr;
    if (FILE* file = std::fopen(normal.c_str(), mode))
        return file;
    if (isForWriting(mode))
        return nullptr;
    const std::string found = findPathIgnoringCase(normal);
    // An unchanged name means the file exists and the first open failed for another reason, so a
    // second try is pointless.
    return found.empty() || found == normal ? nullptr : std::fopen(found.c_str(), mode);
}

} // namespace platform
