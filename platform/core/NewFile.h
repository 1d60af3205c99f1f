#pragma once

#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform {

// Files written whole or not at all. The bytes go to a temporary file in the target's folder,
// named "." + the target's name + ".pavimo-" + six letters or digits, flushed to disk and only
// then renamed to the target. A process killed before the rename leaves that temporary file;
// the next write into the folder removes every one of that shape that is a regular file of
// this user and over an hour old, so that a write still in progress keeps its own. No other
// file is ever removed.

// Whether `name` (without a folder) has the shape of such a temporary file.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that killed writes left in `folder`, as said above.
void RemoveStaleTemporaries(const std::string& folder);

// Why OUT may not be written, or an empty string when it is free: a tool players run on
// their own files never replaces one, never writes through a link and never writes over
// its input.
std::string RefuseTarget(const std::string& target, const std::string& input);

// Writes a file that does not exist yet; the rename refuses a name taken meanwhile. Returns an
// empty string on success, otherwise why it failed ("No space left on device").
std::string WriteNewFile(const std::string& target, std::string_view bytes);

#ifndef _WIN32

// The name a chain of symbolic links ends at: the path itself when it is no link, the name a
// dangling link points to, an empty string for a loop.
std::string FinalName(const std::string& path);

// Replaces the file at `path`, or creates it with `mode`, keeping what it is. A symbolic link is
// written where it points, and stays a link. A plain file, with one link, no extended attributes
// (nor ACLs) and the owner and mode a new one gets, is replaced by the temporary file renamed over
// its final name. Any other is rewritten in place, so that its links, owner, group, mode, ACLs and
// extended attributes stay: the temporary file, complete and flushed, is first renamed to the
// journal, "." + the final name + ".pavimo-saving", which the next TSteadyFile of that file
// finishes the rewrite from when a kill cut it short. Returns 0 or the system's error code; on a
// failure the file still reads as before, or, once the journal is there, as the new text.
int ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode);

// Holds the file at the end of `path`'s links steady while it lives: no ReplaceFile of it runs
// meanwhile, and one that a kill left half done is finished first, so that what is read from it
// is one whole text. A file that is no regular file, or none at all, is nothing to hold.
class TSteadyFile {
public:
    explicit TSteadyFile(const std::string& path);
    ~TSteadyFile();
    TSteadyFile(const TSteadyFile&) = delete;
    TSteadyFile& operator=(const TSteadyFile&) = delete;

    // 0, or the system's error code when the file could not be held or finished (another process
    // held it for seconds: EWOULDBLOCK).
    int Error() const { return error_; }
    // Whether a regular file is held, and which.
    bool Exists() const { return fd_ >= 0; }
    const struct stat& Held() const { return held_; }
    // The name the links end at.
    const std::string& Target() const { return target_; }

private:
    void Release();

    std::string target_;
    int fd_ = -1;
    int error_ = 0;
    struct stat held_ {};
};

// Tests put a function here to end the process at one of ReplaceFile's steps: "temporary" (the
// temporary file complete), "journal", "written" (the text over the file, not yet cut to its
// length) and "rewritten".
extern void (*ReplaceFileStep)(std::string_view step);

#endif

}  // namespace platform
