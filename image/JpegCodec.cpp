// SPDX-License-Identifier: MIT
#include "image/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/File.h"

#include <jpeglib.h>

// libjpeg leaves a failing call through error_exit, which must not return:
// ours jumps back to the setjmp of the function that called libjpeg. Every
// function here that calls into libjpeg after its setjmp holds only trivially
// destructible locals while it does, so that the jump skips no destructor;
// what must outlive an error lives in the Impl.

namespace
{
// As libjpeg's own file reader: markers longer than this are passed by a seek.
constexpr std::size_t kInputBufferBytes = 4096;

// What the reader and libjpeg's callbacks share (libjpeg's client data).
struct JpegReading
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    CFile* pFile = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kInputBufferBytes);
    std::string strWhy;      // why reading stopped
    bool bFileError = false; // the file layer failed, not the JPEG
    bool bInfoRead = false;
    std::uint64_t nBytesRead = 0;
    int nScans = 0;

    static JpegReading& Of(j_common_ptr cinfo)
    {
        return *static_cast<JpegReading*>(cinfo->client_data);
    }
    static JpegReading& Of(j_decompress_ptr cinfo)
    {
        return *static_cast<JpegReading*>(cinfo->client_data);
    }

    // Ends the libjpeg call in progress; the first reason given stays.
    [[noreturn]] void Fail(const char* pszWhy)
    {
        if (strWhy.empty())
            strWhy = pszWhy;
        std::longjmp(jump, 1);
    }

    DecodeResult Failure(std::string& strOut) const
    {
        strOut = strWhy;
        return bFileError ? DecodeResult::FileError : DecodeResult::Malformed;
    }
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo)
{
    char szMessage[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, szMessage);
    JpegReading::Of(cinfo).Fail(szMessage);
}

void IgnoreJpegMessage(j_common_ptr)
{
    // Warnings (extraneous bytes, a bogus progression) change nothing of what
    // is read; a command-line run stays quiet.
}

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    JpegReading& impl = JpegReading::Of(cinfo);
    UINT nRead = 0;
    try
    {
        nRead = impl.pFile->Read(impl.buffer.data(), static_cast<UINT>(impl.buffer.size()));
    }
    catch (const CFileException& e)
    {
        impl.bFileError = true;
        impl.strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "read error";
    }
    if (impl.bFileError)
        impl.Fail("read error");
    // A file cut short is refused, as a PNG file is, rather than completed
    // with grey as libjpeg's own readers do.
    if (nRead == 0)
        impl.Fail("file ends early");
    impl.nBytesRead += nRead;
    cinfo->src->next_input_byte = impl.buffer.data();
    cinfo->src->bytes_in_buffer = nRead;
    return TRUE;
}

// Markers that are not kept (comments, application data) are skipped here:
// what is not in the buffer yet is passed by a seek, never read.
void SkipInputData(j_decompress_ptr cinfo, long nBytes)
{
    if (nBytes <= 0)
        return;
    JpegReading& impl = JpegReading::Of(cinfo);
    jpeg_source_mgr& source = *cinfo->src;
    const auto nSkip = static_cast<std::uint64_t>(nBytes);
    if (nSkip <= source.bytes_in_buffer)
    {
        source.next_input_byte += nSkip;
        source.bytes_in_buffer -= nSkip;
        return;
    }
    const std::uint64_t nBeyond = nSkip - source.bytes_in_buffer;
    source.bytes_in_buffer = 0;
    try
    {
        impl.pFile->Seek(static_cast<LONGLONG>(nBeyond), CFile::current);
    }
    catch (const CFileException& e)
    {
        impl.bFileError = true;
        impl.strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "read error";
    }
    if (impl.bFileError)
        impl.Fail("read error");
}

// Called before each step of decoding (an MCU row of a scan, or markers).
void OnJpegProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor == FALSE)
        return;
    JpegReading& impl = JpegReading::Of(cinfo);
    const int nScan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    impl.nScans = std::max(impl.nScans, nScan);
    static const std::string strTooMany = "more than " + std::to_string(kJpegMaxScans) + " scans";
    if (nScan > kJpegMaxScans)
        impl.Fail(strTooMany.c_str());
}

// Why a picture of this colour space is not read; null for grey and colour.
const char* UnsupportedColourSpace(J_COLOR_SPACE space)
{
    switch (space)
    {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        return nullptr;
    case JCS_CMYK:
    case JCS_YCCK:
        return "a CMYK JPEG, which is not supported";
    default:
        return "a JPEG of other colour components than grey or colour, which is not supported";
    }
}
} // namespace

struct CJpegReader::Impl : JpegReading
{
};

bool HasJpegSignature(std::span<const BYTE> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

CJpegReader::CJpegReader(CFile& file) : m_pImpl(std::make_unique<Impl>())
{
    Impl& impl = *m_pImpl;
    impl.pFile = &file;
    impl.cinfo.client_data = static_cast<JpegReading*>(&impl);
    impl.cinfo.err = jpeg_std_error(&impl.errors);
    impl.errors.error_exit = OnJpegError;
    impl.errors.output_message = IgnoreJpegMessage;
    impl.source.init_source = InitSource;
    impl.source.fill_input_buffer = FillInputBuffer;
    impl.source.skip_input_data = SkipInputData;
    impl.source.resync_to_restart = jpeg_resync_to_restart;
    impl.source.term_source = TermSource;
    impl.progress.progress_monitor = OnJpegProgress;
}

CJpegReader::~CJpegReader()
{
    // Safe on a struct that was never created: it has no memory manager yet.
    jpeg_destroy_decompress(&m_pImpl->cinfo);
}

std::uint64_t CJpegReader::BytesRead() const
{
    return m_pImpl->nBytesRead;
}

int CJpegReader::ScansBegun() const
{
    return m_pImpl->nScans;
}

DecodeResult CJpegReader::ReadInfo(CJpegInfo& info, std::string& strWhy)
{
    Impl& impl = *m_pImpl;
    if (setjmp(impl.jump) != 0)
        return impl.Failure(strWhy);
    jpeg_create_decompress(&impl.cinfo);
    // Creating clears all but the error manager and the client data.
    impl.cinfo.src = &impl.source;
    impl.cinfo.progress = &impl.progress;
    // No marker is kept (none is saved unless jpeg_save_markers asks).
    jpeg_read_header(&impl.cinfo, TRUE);
    if (const char* pszWhy = UnsupportedColourSpace(impl.cinfo.jpeg_color_space))
    {
        strWhy = pszWhy;
        return DecodeResult::Unsupported;
    }
    info.bGrey = impl.cinfo.jpeg_color_space == JCS_GRAYSCALE;
    impl.cinfo.out_color_space = info.bGrey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&impl.cinfo);
    info.nWidth = impl.cinfo.output_width;
    info.nHeight = impl.cinfo.output_height;
    impl.bInfoRead = true;
    return DecodeResult::Read;
}

DecodeResult CJpegReader::ReadRows(const DecodedRowAt& rowAt, std::size_t nRowBytes,
                                   std::string& strWhy)
{
    Impl& impl = *m_pImpl;
    if (!impl.bInfoRead)
    {
        strWhy = "the header was not read";
        return DecodeResult::Malformed;
    }
    // libjpeg writes whole rows of its own length: they must fit ours.
    if (std::size_t{impl.cinfo.output_width} *
            static_cast<std::size_t>(impl.cinfo.out_color_components) >
        nRowBytes)
    {
        strWhy = "rows longer than the image's";
        return DecodeResult::Malformed;
    }
    if (setjmp(impl.jump) != 0)
        return impl.Failure(strWhy);
    // A progressive file is read whole here, scan by scan.
    jpeg_start_decompress(&impl.cinfo);
    while (impl.cinfo.output_scanline < impl.cinfo.output_height)
    {
        JSAMPROW lpRow = rowAt(impl.cinfo.output_scanline);
        jpeg_read_scanlines(&impl.cinfo, &lpRow, 1);
    }
    return DecodeResult::Read;
}
