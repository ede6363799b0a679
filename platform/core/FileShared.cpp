// SPDX-License-Identifier: MIT
#include "platform/core/FileShared.h"

#include <cstring>

#include "platform/core/File.h"

namespace
{
constexpr char kTempPrefix[] = ".vorn-";
constexpr char kTempSuffix[] = ".tmp";

// One fault of each kind, armed as an absolute call number (0 = none).
struct FaultCounter
{
    long nCalls = 0;
    long nFailAt = 0;

    void Arm(long nth) { nFailAt = nth > 0 ? nCalls + nth : 0; }
    // Counts one call; true when this one is to fail.
    bool Next()
    {
        ++nCalls;
        if (nFailAt != 0 && nCalls == nFailAt)
        {
            nFailAt = 0;
            return true;
        }
        return false;
    }
};

FaultCounter g_readFault;
FaultCounter g_shortReadFault;
FaultCounter g_writeFault;

thread_local CFileException t_lastOpenFailure;
} // namespace

namespace platform
{
namespace detail
{
bool NextReadFails()
{
    return g_readFault.Next();
}

bool NextReadIsShort()
{
    return g_shortReadFault.Next();
}

bool NextWriteFails()
{
    return g_writeFault.Next();
}

std::string TempFileName(unsigned long nPid, unsigned long nSerial)
{
    return kTempPrefix + std::to_string(nPid) + "-" + std::to_string(nSerial) + kTempSuffix;
}

unsigned long TempFileOwner(const char* pszName)
{
    const std::size_t nPrefix = sizeof kTempPrefix - 1;
    if (std::strncmp(pszName, kTempPrefix, nPrefix) != 0)
        return 0;
    const char* p = pszName + nPrefix;
    long long nPid = 0;
    const char* pDigits = p;
    while (*p >= '0' && *p <= '9' && p - pDigits < 10)
        nPid = nPid * 10 + (*p++ - '0');
    if (p == pDigits || *p++ != '-' || nPid <= 0 || nPid > 0x7FFFFFFF)
        return 0;
    const char* pCounter = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (p == pCounter || std::strcmp(p, kTempSuffix) != 0)
        return 0;
    return static_cast<unsigned long>(nPid);
}
} // namespace detail

const CFileException& LastOpenFailure()
{
    return t_lastOpenFailure;
}

void SetLastOpenFailure(const CFileException& error)
{
    t_lastOpenFailure = error;
}

void FailFileRead(long nth)
{
    g_readFault.Arm(nth);
}

void ShortenFileRead(long nth)
{
    g_shortReadFault.Arm(nth);
}

void FailFileWrite(long nth)
{
    g_writeFault.Arm(nth);
}

void ResetFileFaults()
{
    g_readFault.Arm(0);
    g_shortReadFault.Arm(0);
    g_writeFault.Arm(0);
}
} // namespace platform
