// SPDX-License-Identifier: MIT
#include "image/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/File.h"

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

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

    // Fail with libjpeg's message of its current error or warning, as the
    // reason "the picture's data are damaged (message)".
    [[noreturn]] void FailDamaged()
    {
        if (strWhy.empty())
        {
            char szMessage[JMSG_LENGTH_MAX] = {};
            (*cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&cinfo), szMessage);
            strWhy = kJpegDamaged;
            strWhy += " (";
            strWhy += szMessage;
            strWhy += ")";
        }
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

// Every warning libjpeg gives while reading, and whether the file is refused
// for it. libjpeg reads on past damage: data that end early it completes with
// zeros (grey), over every row still to come, and from a bad code or a lost
// restart marker it decodes whatever follows. A picture that is not the
// file's is refused at the first such warning, before more rows are decoded.
enum class JpegWarningVerdict
{
    Refused,
    Harmless,
    // Bytes between the end of a scan and the next marker, which some
    // cameras pad there, are harmless: the scan itself was read whole. Before
    // a restart marker they are not: that interval did not decode to its end.
    RefusedBeforeRestart,
};
struct JpegWarning
{
    int nCode;
    JpegWarningVerdict verdict;
};
constexpr JpegWarning kJpegWarnings[] = {
    {JWRN_HIT_MARKER, JpegWarningVerdict::Refused},    // a scan's data end before the picture
    {JWRN_JPEG_EOF, JpegWarningVerdict::Refused},      // the file ends before the picture
    {JWRN_HUFF_BAD_CODE, JpegWarningVerdict::Refused}, // a code no table holds
#if defined(D_ARITH_CODING_SUPPORTED)
    {JWRN_ARITH_BAD_CODE, JpegWarningVerdict::Refused},
#endif
    {JWRN_MUST_RESYNC, JpegWarningVerdict::Refused},    // a restart marker missing or out of order
    {JWRN_NOT_SEQUENTIAL, JpegWarningVerdict::Refused}, // a baseline scan that is not one
    {JWRN_BOGUS_PROGRESSION, JpegWarningVerdict::Refused}, // refining what was never sent
    {JWRN_TOO_MUCH_DATA, JpegWarningVerdict::Refused},
    {JWRN_EXTRANEOUS_DATA, JpegWarningVerdict::RefusedBeforeRestart},
    // Markers the reader does not use, whatever their content.
    {JWRN_ADOBE_XFORM, JpegWarningVerdict::Harmless},
    {JWRN_JFIF_MAJOR, JpegWarningVerdict::Harmless},
    {JWRN_BOGUS_ICC, JpegWarningVerdict::Harmless},
};

// libjpeg's messages: level -1 a warning, 0 and above its trace, which a
// command-line run never prints.
void OnJpegMessage(j_common_ptr cinfo, int nLevel)
{
    const int nCode = cinfo->err->msg_code;
    // The one warning that names a marker: JWRN_EXTRANEOUS_DATA's second number.
    const int nMarker = nCode == JWRN_EXTRANEOUS_DATA ? cinfo->err->msg_parm.i[1] : 0;
    if (nLevel < 0 && IsJpegWarningRefused(nCode, nMarker))
        JpegReading::Of(cinfo).FailDamaged();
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

// The blocks of 8 x 8 samples of every component: as a scan of that
// component alone codes them, or (bStored) as libjpeg stores them, each
// component's rows and columns of blocks rounded up to its sampling factors.
std::uint64_t BlocksOf(const jpeg_decompress_struct& cinfo, bool bStored)
{
    std::uint64_t nBlocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
    {
        const jpeg_component_info& component = cinfo.comp_info[c];
        const auto roundUp = [&](std::uint64_t n, int nFactor)
        {
            const auto nBy = static_cast<std::uint64_t>(bStored ? std::max(1, nFactor) : 1);
            return (n + nBy - 1) / nBy * nBy;
        };
        nBlocks += roundUp(component.width_in_blocks, component.h_samp_factor) *
                   roundUp(component.height_in_blocks, component.v_samp_factor);
    }
    return nBlocks;
}

// The rows libjpeg keeps while it decodes, and ours: at most about two rows
// of blocks of every component, at the widest sampling.
std::uint64_t JpegRowBytes(const jpeg_decompress_struct& cinfo)
{
    const std::uint64_t nWidth = (std::uint64_t{cinfo.image_width} + 31) / 32 * 32;
    const auto nMaxV = static_cast<std::uint64_t>(std::max(1, cinfo.max_v_samp_factor));
    return std::uint64_t{2} * 8 * nMaxV * nWidth *
           static_cast<std::uint64_t>(std::max(1, cinfo.num_components));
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

bool IsJpegWarningRefused(int nCode, int nMarker)
{
    for (const JpegWarning& warning : kJpegWarnings)
        if (warning.nCode == nCode)
            return warning.verdict == JpegWarningVerdict::Refused ||
                   (warning.verdict == JpegWarningVerdict::RefusedBeforeRestart &&
                    nMarker >= JPEG_RST0 && nMarker <= JPEG_RST0 + 7);
    // One this table does not know: libjpeg warns of damage it reads past.
    return true;
}

std::string JpegCostProblem(const JpegCost& cost)
{
    const std::uint64_t nBits = cost.nBytesLeft * 8;
    if (nBits < cost.nBlocks * (cost.bProgressive ? 1 : 2))
        return std::string(kJpegDamaged) + " (" + std::to_string(cost.nBlocks) +
               " blocks of 8 x 8 samples cannot be coded in " + std::to_string(cost.nBytesLeft) +
               " bytes)";
    if (cost.nMemory > kJpegFreeMemory + kJpegMemoryPerByte * cost.nFileBytes)
        return "decoding would need " + std::to_string(cost.nMemory >> 20) +
               " MiB, more than a file of " + std::to_string(cost.nFileBytes) + " bytes may cost";
    return {};
}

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
    impl.errors.emit_message = OnJpegMessage;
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
    // Where the file is: what it may cost follows from its bytes.
    std::uint64_t nStart = 0;
    std::uint64_t nLength = 0;
    try
    {
        nStart = impl.pFile->Seek(0, CFile::current);
        nLength = impl.pFile->GetLength();
    }
    catch (const CFileException& e)
    {
        strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "read error";
        return DecodeResult::FileError;
    }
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

    // What the scans may hold: every byte after the header read so far.
    std::uint64_t nHeaderEnd = 0;
    try
    {
        nHeaderEnd = impl.pFile->Seek(0, CFile::current) - impl.cinfo.src->bytes_in_buffer;
    }
    catch (const CFileException& e)
    {
        strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "read error";
        return DecodeResult::FileError;
    }
    JpegCost cost;
    cost.nFileBytes = nLength - std::min(nStart, nLength);
    cost.nBytesLeft = nLength - std::clamp(nHeaderEnd, nStart, nLength);
    // The fewest blocks the scans code (an interleaved scan codes more).
    cost.nBlocks = BlocksOf(impl.cinfo, false);
    cost.bProgressive = impl.cinfo.progressive_mode != FALSE || impl.cinfo.arith_code != FALSE;
    // libjpeg keeps every block's coefficients (64 of 2 bytes) when the
    // picture comes in more than one scan; otherwise a few rows of blocks.
    const bool bAllBlocks = impl.cinfo.progressive_mode != FALSE ||
                            impl.cinfo.comps_in_scan < impl.cinfo.num_components;
    const std::uint64_t nCoefficients =
        bAllBlocks ? BlocksOf(impl.cinfo, true) * 64 * sizeof(JCOEF) : 0;
    const std::uint64_t nRows = JpegRowBytes(impl.cinfo);
    const std::uint64_t nPicture =
        (std::uint64_t{info.nWidth} * (info.bGrey ? 1 : 3) + 3) / 4 * 4 * info.nHeight;
    cost.nMemory = nPicture + nCoefficients + nRows;
    if (std::string strCost = JpegCostProblem(cost); !strCost.empty())
    {
        strWhy = std::move(strCost);
        return DecodeResult::Malformed;
    }
    // libjpeg's own memory, for what this picture needs and a margin for its
    // tables: no part of the file can make it take more.
    impl.cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::uint64_t>(
        nCoefficients + nRows + kJpegTablesMargin, std::numeric_limits<long>::max()));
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
