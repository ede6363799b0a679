// SPDX-License-Identifier: MIT
// A device that takes no bytes (/dev/full's numbers, 1:7) to save onto: a
// node of its own in the given folder where we may make one and write to it
// (the superuser, and a container that allows it), /dev/full otherwise, and
// an empty path where there is neither.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

inline bool WritableDevice(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

inline std::string FullDevice(const std::string& strFolder)
{
    const std::string strNode = strFolder + "/full";
    // (node's file system makes a plain file of a node: not a device.)
    struct stat st
    {
    };
    if (::mknod(strNode.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
    {
        if (::stat(strNode.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && WritableDevice(strNode))
            return strNode;
        ::unlink(strNode.c_str());
    }
    return WritableDevice("/dev/full") ? "/dev/full" : "";
}
