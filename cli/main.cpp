// SPDX-License-Identifier: MIT
// vorn-cli: the workbench without a window, for scripts, teaching material
// and machines without a display.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "platform/core/CommandLine.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TempFiles.h"

#include <unistd.h>

namespace
{
// Standard output through write(2), a buffer at a time, keeping the reason of
// the first failed write: a full disk or a closed pipe fails the run at the
// end with that reason, as coreutils' close_stdout does.
class CStdoutBuffer : public std::streambuf
{
public:
    CStdoutBuffer() { setp(m_buffer, m_buffer + sizeof m_buffer); }

    // Writes what is left and closes standard output; the errno of the first
    // failure, or 0.
    int Close()
    {
        Drain();
        if (::close(STDOUT_FILENO) != 0 && m_nError == 0 && errno != EBADF)
            m_nError = errno;
        return m_nError;
    }

protected:
    int overflow(int c) override
    {
        Drain();
        if (c != traits_type::eof())
        {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        Drain();
        return 0;
    }

private:
    // Once a write has failed, later output is dropped.
    void Drain()
    {
        const char* p = pbase();
        while (p < pptr() && m_nError == 0)
        {
            const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
            if (n > 0)
                p += n;
            else if (n < 0 && errno != EINTR)
                m_nError = errno;
            else if (n == 0)
                m_nError = EIO;
        }
        setp(m_buffer, m_buffer + sizeof m_buffer);
    }

    char m_buffer[1 << 16];
    int m_nError = 0;
};
} // namespace

int main(int argc, char** argv)
{
    AfxSetAppTitle("VORN");
    // A save cut short by a signal or a file-size limit leaves no temporary
    // file; the limit becomes a write error with its message.
    platform::RemoveTempFilesOnSignals();
    platform::IgnoreFileSizeSignal();
    platform::UseUtf8Console();
    CStdoutBuffer stdoutBuffer;
    std::ostream out(&stdoutBuffer);
    int nStatus = kCliFailure;
    try
    {
        const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
        nStatus = RunCli(args, out, std::cerr, platform::StandardErrorIsTerminal());
    }
    catch (const std::bad_alloc&)
    {
        std::cerr << "vorn-cli: out of memory\n";
    }
    catch (const std::exception& error)
    {
        std::cerr << "vorn-cli: " << error.what() << '\n';
    }
    out.flush();
    if (const int nError = stdoutBuffer.Close(); nError != 0)
    {
        std::cerr << "vorn-cli: write error: " << std::strerror(nError) << '\n';
        return kCliFailure;
    }
    return nStatus;
}
