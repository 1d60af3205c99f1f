#pragma once

// The browser's file system (Emscripten's, in memory) has rename but no renameat2. The rename
// that must not replace gets it here, with the one flag it uses; nothing else runs between the
// test and the rename on the page's single thread.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

inline int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
    struct stat info {};
    if ((flags & RENAME_NOREPLACE) != 0 && fstatat(toFolder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(fromFolder, from, toFolder, to);
}
