// SPDX-License-Identifier: MIT
#include "image/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/core/File.h"
#include "platform/core/SaveFile.h"

// libpng leaves a failing call by longjmp to the setjmp of the function that
// called it. Every function here that calls into libpng after its setjmp
// holds only trivially destructible locals, so that the jump skips no
// destructor; what must outlive an error lives in the Impl or the context.

namespace
{
// What is read beyond the picture's own chunks is bounded all the same.
constexpr png_size_t kChunkMemoryMax = 1u << 20;
constexpr png_uint_32 kChunkCountMax = 100;

// Where libpng's callbacks leave their news.
struct CPngContext
{
    CFile* pFile = nullptr;
    std::string strWhy;      // the message of the error that stopped libpng
    int nOsError = 0;        // errno of a failed read or write of the file
    bool bFileError = false; // the file layer failed, not the PNG
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp pszMessage)
{
    auto* pContext = static_cast<CPngContext*>(png_get_error_ptr(png));
    if (pContext->strWhy.empty())
        pContext->strWhy = pszMessage != nullptr ? pszMessage : "libpng error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp)
{
    // Warnings change nothing of what is read; a command-line run stays quiet.
}

void ReadFromFile(png_structp png, png_bytep lpData, png_size_t nCount)
{
    auto* pContext = static_cast<CPngContext*>(png_get_io_ptr(png));
    bool bShort = false;
    try
    {
        // libpng asks for small pieces: a chunk header, a chunk, a CRC.
        bShort = pContext->pFile->Read(lpData, static_cast<UINT>(nCount)) != nCount;
    }
    catch (const CFileException& e)
    {
        pContext->bFileError = true;
        pContext->nOsError = e.m_lOsError;
        pContext->strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "read error";
    }
    if (pContext->bFileError)
        png_error(png, "read error");
    if (bShort)
        png_error(png, "file ends early");
}

void WriteToFile(png_structp png, png_bytep lpData, png_size_t nCount)
{
    auto* pContext = static_cast<CPngContext*>(png_get_io_ptr(png));
    try
    {
        pContext->pFile->Write(lpData, static_cast<UINT>(nCount));
    }
    catch (const CFileException& e)
    {
        pContext->bFileError = true;
        pContext->nOsError = e.m_lOsError;
        pContext->strWhy = platform::FileErrorText(e);
    }
    if (pContext->bFileError)
        png_error(png, "write error");
}

void FlushFile(png_structp)
{
    // The file is made durable by its owner (CSaveFile::Commit).
}

// Sets the reductions that bring any PNG to 1, 2, 4 or 8 bits of grey or
// palette, or 24 bits of blue, green and red, and says what it becomes.
// Called after png_read_info, inside the reader's setjmp.
void SetReductions(png_structp png, png_infop info, CPngInfo& out)
{
    const png_byte nColourType = png_get_color_type(png, info);
    const png_byte nBitDepth = png_get_bit_depth(png, info);
    out.nWidth = png_get_image_width(png, info);
    out.nHeight = png_get_image_height(png, info);
    if (nBitDepth == 16)
        png_set_strip_16(png);
    if ((nColourType & PNG_COLOR_MASK_ALPHA) != 0)
    {
        png_set_strip_alpha(png);
        out.bAlphaDropped = true;
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        out.bAlphaDropped = true; // a transparent colour or palette alphas, not applied
    switch (nColourType)
    {
    case PNG_COLOR_TYPE_PALETTE:
    {
        out.colour = PngColour::Palette;
        out.nBitDepth = nBitDepth;
        png_colorp lpEntries = nullptr;
        int nEntries = 0;
        if (png_get_PLTE(png, info, &lpEntries, &nEntries) == 0 || nEntries <= 0)
            png_error(png, "a palette image without a palette");
        out.palette.resize(static_cast<std::size_t>(nEntries));
        for (int k = 0; k < nEntries; ++k)
            out.palette[static_cast<std::size_t>(k)] =
                RGBQUAD{lpEntries[k].blue, lpEntries[k].green, lpEntries[k].red, 0};
        break;
    }
    case PNG_COLOR_TYPE_GRAY:
        out.colour = PngColour::Grey;
        out.nBitDepth = nBitDepth == 16 ? 8 : nBitDepth;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        out.colour = PngColour::Grey;
        out.nBitDepth = 8;
        break;
    default: // RGB and RGB with alpha
        out.colour = PngColour::Bgr;
        out.nBitDepth = 8;
        png_set_bgr(png);
        break;
    }
}
} // namespace

bool HasPngSignature(std::span<const BYTE> bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

struct CPngReader::Impl
{
    CPngContext context;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int nPasses = 1;
    bool bInfoRead = false;
};

CPngReader::CPngReader(CFile& file) : m_pImpl(std::make_unique<Impl>())
{
    Impl& impl = *m_pImpl;
    impl.context.pFile = &file;
    impl.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &impl.context, OnPngError, OnPngWarning);
    if (impl.png == nullptr)
        return;
    impl.info = png_create_info_struct(impl.png);
    png_set_read_fn(impl.png, &impl.context, ReadFromFile);
    // The limits hold from the first chunk on, before anything is allocated
    // for the picture: its sides, and the memory and number of other chunks.
    png_set_user_limits(impl.png, kPngMaxSide, kPngMaxSide);
    png_set_chunk_malloc_max(impl.png, kChunkMemoryMax);
    png_set_chunk_cache_max(impl.png, kChunkCountMax);
    // A picture needs only its header, palette, transparency and pixel data.
    // Every other chunk (text, compressed text, profiles, the rest) is passed
    // over, neither inflated nor kept: otherwise a file of a few hundred
    // kilobytes could cost seconds and a gigabyte. A negative count means
    // "all but IHDR, PLTE, tRNS, IDAT and IEND".
    png_set_keep_unknown_chunks(impl.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

CPngReader::~CPngReader()
{
    if (m_pImpl->png != nullptr)
        png_destroy_read_struct(&m_pImpl->png, m_pImpl->info != nullptr ? &m_pImpl->info : nullptr,
                                nullptr);
}

bool CPngReader::FailedToRead() const
{
    return m_pImpl->context.bFileError;
}

bool CPngReader::ReadInfo(CPngInfo& info, std::string& strWhy)
{
    Impl& impl = *m_pImpl;
    if (impl.png == nullptr || impl.info == nullptr)
    {
        strWhy = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(impl.png)) != 0)
    {
        strWhy = impl.context.strWhy;
        return false;
    }
    png_read_info(impl.png, impl.info);
    SetReductions(impl.png, impl.info, info);
    impl.nPasses = png_set_interlace_handling(impl.png);
    png_read_update_info(impl.png, impl.info);
    impl.bInfoRead = true;
    return true;
}

bool CPngReader::ReadRows(const std::function<BYTE*(std::uint32_t)>& rowAt, std::size_t nRowBytes,
                          std::string& strWhy)
{
    Impl& impl = *m_pImpl;
    if (!impl.bInfoRead)
    {
        strWhy = "the header was not read";
        return false;
    }
    // libpng writes whole rows of its own length: they must fit ours.
    if (png_get_rowbytes(impl.png, impl.info) > nRowBytes)
    {
        strWhy = "rows longer than the image's";
        return false;
    }
    const png_uint_32 nHeight = png_get_image_height(impl.png, impl.info);
    if (setjmp(png_jmpbuf(impl.png)) != 0)
    {
        strWhy = impl.context.strWhy;
        return false;
    }
    // An interlaced file comes in passes, each adding pixels to every row.
    for (int nPass = 0; nPass < impl.nPasses; ++nPass)
        for (png_uint_32 y = 0; y < nHeight; ++y)
            png_read_row(impl.png, rowAt(y), nullptr);
    return true;
}

namespace
{
// The part of writing that runs under libpng's setjmp.
bool WritePngRows(png_structp png, png_infop info, const CPngPicture& picture)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    const int nColourType = picture.colour == PngColour::Palette ? PNG_COLOR_TYPE_PALETTE
                            : picture.colour == PngColour::Grey  ? PNG_COLOR_TYPE_GRAY
                                                                 : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, picture.nWidth, picture.nHeight, picture.nBitDepth, nColourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.colour == PngColour::Palette)
    {
        png_color entries[256] = {};
        const std::size_t nEntries = std::min<std::size_t>(picture.palette.size(), 256);
        for (std::size_t k = 0; k < nEntries; ++k)
            entries[k] = png_color{picture.palette[k].rgbRed, picture.palette[k].rgbGreen,
                                   picture.palette[k].rgbBlue};
        png_set_PLTE(png, info, entries, static_cast<int>(nEntries));
    }
    // A large picture is written fast: zlib's quickest level, runs and
    // Huffman codes only (no search for repeated strings), and one cheap
    // filter instead of trying all five on every row. A cipher image does
    // not compress whatever the effort, and a 64-megapixel report would
    // otherwise take most of a minute.
    if (std::uint64_t{picture.nWidth} * picture.nHeight >= kPngFastFromPixels)
    {
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_write_info(png, info);
    if (picture.colour == PngColour::Bgr)
        png_set_bgr(png);
    for (std::uint32_t y = 0; y < picture.nHeight; ++y)
        png_write_row(png, picture.rowAt(y));
    png_write_end(png, nullptr);
    return true;
}
} // namespace

bool WritePng(CFile& file, const CPngPicture& picture, std::string& strWhy)
{
    if (picture.nWidth == 0 || picture.nHeight == 0 || !picture.rowAt)
    {
        strWhy = "the picture is empty";
        return false;
    }
    CPngContext context;
    context.pFile = &file;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        strWhy = "out of memory";
        return false;
    }
    // Without this libpng's own default (a million pixels a side) would refuse
    // wide images that the reader takes.
    png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
    png_set_write_fn(png, &context, WriteToFile, FlushFile);
    const bool bWritten = WritePngRows(png, info, picture);
    png_destroy_write_struct(&png, &info);
    if (!bWritten)
        strWhy = context.strWhy.empty() ? "cannot write the file" : context.strWhy;
    return bWritten;
}

bool WritePngFile(const std::string& strPath, const CPngPicture& picture, std::string& strWhy)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite, &error))
    {
        strWhy = error.m_lOsError != 0 ? std::strerror(error.m_lOsError) : "cannot create the file";
        return false;
    }
    if (!WritePng(file, picture, strWhy))
        return false; // closing without Commit leaves the old file as it was
    try
    {
        file.Commit();
    }
    catch (const CFileException& e)
    {
        strWhy = e.m_lOsError != 0 ? std::strerror(e.m_lOsError) : "cannot write the file";
        return false;
    }
    return true;
}
