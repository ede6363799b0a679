// SPDX-License-Identifier: MIT
#include "cipher/CipherWorkbench.h"

#include <algorithm>

#include "cipher/Analysis.h"
#include "cipher/ByteKernels.h"
#include "cipher/HeapArray.h"
#include "cipher/KeyText.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/DibPixels.h"
#include "platform/core/Heap.h"
#include "platform/core/Random.h"

namespace
{
constexpr LONG kStartPixels = 65536; // the working buffers start out sized for 256 x 256
constexpr int kMaskSide = 256;

// Makes target a copy of source in all but its pixel bytes, which the
// command then writes in the same pass as its own work; false when the copy
// failed (the image has already said why).
bool PrepareCopy(CDib& target, const CDib& source)
{
    return target.PrepareCopyOf(source) && !target.LastOutcome().Failed() && HoldsImage(target);
}

// The pixel bytes of a prepared copy from byte nFrom on, which the command's
// own work does not reach, are the source's.
void CopyRest(CDib& target, const CDib& source, LONG nFrom)
{
    const auto nStart = static_cast<std::size_t>(nFrom);
    kernels::CopyBytes(target.m_lpBits + nStart, source.m_lpBits + nStart,
                       target.m_nImageBytes - nStart);
}

} // namespace

CCipherWorkbench::CCipherWorkbench(CWorkbenchHost& host)
    : m_strKeyInfo(KeyInfoLineBeforeKey()), m_host(host), m_hHeap(HeapCreate(0, 0, 0))
{
    m_stream.UseHeap(m_hHeap);
}

CCipherWorkbench::~CCipherWorkbench()
{
    ReleaseArrays();
    if (m_hHeap != nullptr)
        HeapDestroy(m_hHeap);
}

bool CCipherWorkbench::Initialize()
{
    ReleaseArrays(); // a second call starts over
    platform::SeedRandomFromClock();
    m_stream.m_nLevels = 256;
    m_nPixels = kStartPixels;
    m_nMaskLen = kStartPixels;

    if (m_stream.Allocate(m_nPixels))
        m_lpMask = AllocateArray(m_hHeap, static_cast<std::size_t>(m_nMaskLen));
    if (m_lpMask == nullptr)
    {
        ReleaseArrays();
        m_host.ReportOutOfMemory();
        return false;
    }

    RandomKey();
    m_dibMask.Create(kMaskSide, kMaskSide, 8, nullptr, 0);
    return true;
}

DibOutcome CCipherWorkbench::OpenImage(const std::string& strPath)
{
    // After a failed load the loader has shown its message; nothing else changes.
    if (!m_dibPlain.Load(strPath))
        return m_dibPlain.LastOutcome();
    DibOutcome loaded = m_dibPlain.LastOutcome();
    m_strImagePath = strPath;
    StartWithPlain();
    return loaded;
}

bool CCipherWorkbench::ConvertToGrey()
{
    CDib grey;
    if (!MakeGreyImage(m_dibPlain, grey))
        return false;
    m_dibPlain.CopyFrom(grey);
    if (!HoldsImage(m_dibPlain))
        return false;
    StartWithPlain();
    return true;
}

void CCipherWorkbench::StartWithPlain()
{
    if (m_dibCipher.PrepareCopyOf(m_dibPlain))
        CopyRest(m_dibCipher, m_dibPlain, 0);
    m_strCipherPath.clear();
    m_cipherKey.reset();

    const LONG nCount = CipherPixelCount(m_dibPlain);
    if (nCount != m_nPixels)
    {
        m_nPixels = nCount;
        for (int nFailed = m_stream.Resize(m_nPixels); nFailed > 0; --nFailed)
            m_host.ReportOutOfMemory();
        if (m_stream.m_lpChaos != nullptr)
            m_stream.m_lpChaos[0] = m_key.x0;
        if (StreamPresent())
            m_stream.Generate(m_key.x0, m_nArithmetic, m_nPixels);
    }

    m_nShow = ShowImage::Plain;
    m_host.RefreshControls();
    m_host.RedrawImage();
}

CipherFileCheck CCipherWorkbench::OpenCipherImage(const std::string& strPath)
{
    CipherFileCheck check;
    if (!HoldsImage(m_dibPlain))
    {
        check.nVerdict = CipherFileVerdict::NoPlainImage;
        return check;
    }
    // Loaded beside the cipher image, so that a file refused leaves it as it was.
    CDib& file = m_dibCipherFile;
    const BOOL bLoaded = file.Load(strPath);
    check.load = file.LastOutcome();
    if (!bLoaded || !HoldsImage(file))
        return check;
    check.nWidth = file.m_nWidth;
    check.nHeight = file.m_nHeight;
    check.nBitCount = file.m_nBitCount;
    if (file.m_nWidth != m_dibPlain.m_nWidth || file.m_nHeight != m_dibPlain.m_nHeight)
        check.nVerdict = CipherFileVerdict::OtherSize;
    else if (file.m_nBitCount != m_dibPlain.m_nBitCount)
        check.nVerdict = CipherFileVerdict::OtherBitCount;
    else
        check.nVerdict = CipherFileVerdict::Opened;

    if (check.nVerdict == CipherFileVerdict::Opened)
    {
        m_dibCipher.Swap(file);
        m_cipherKey.reset();
    }
    // Neither a refused file nor the cipher image it replaced is kept.
    CDib released;
    file.Swap(released);
    if (check.nVerdict == CipherFileVerdict::Opened)
    {
        m_strCipherPath = strPath;
        m_nShow = ShowImage::Cipher;
        m_host.RefreshControls();
        m_host.RedrawImage();
    }
    return check;
}

DibOutcome CCipherWorkbench::SaveImage(const std::string& strPath)
{
    CDib& image = ImageToSave();
    image.Save(strPath);
    return image.LastOutcome();
}

void CCipherWorkbench::RandomKey()
{
    if (!StreamPresent())
        return;
    m_key = CCipherKey::DrawRandom();
    m_stream.Generate(m_key.x0, m_nArithmetic, m_nPixels);
    m_strKeyInfo = FormatKeyInfo(true);
    m_host.RefreshControls();
}

CCipherKey CCipherWorkbench::GetKey() const
{
    return m_key;
}

void CCipherWorkbench::SetKey(BYTE nAlpha, BYTE nBeta, UINT nX0)
{
    if (!StreamPresent())
        return;
    m_key.Alpha = nAlpha;
    m_key.Beta = nBeta;
    m_key.x0 = static_cast<BYTE>(nX0 & 0xFFu);
    m_stream.Generate(m_key.x0, m_nArithmetic, m_nPixels);
    m_strKeyInfo = FormatKeyInfo(false);
    m_host.RefreshControls();
}

ChaosArithmetic CCipherWorkbench::GetArithmetic() const
{
    return m_nArithmetic;
}

void CCipherWorkbench::SetArithmetic(ChaosArithmetic nMode)
{
    if (!StreamPresent())
        return;
    m_nArithmetic = nMode;
    m_strKeyInfo = FormatKeyInfo(false);
    m_host.RefreshControls();
    m_stream.Generate(m_key.x0, m_nArithmetic, m_nPixels);
}

void CCipherWorkbench::EncryptImage()
{
    if (!HoldsImage(m_dibPlain) || !StreamPresent() || !m_key.IsValid())
        return;
    m_cipherKey.reset();
    if (!PrepareCopy(m_dibCipher, m_dibPlain))
        return;
    const LONG n = EncryptBytes();
    EncryptPixelsTo(m_dibPlain.m_lpBits, m_dibCipher.m_lpBits, n, m_stream.m_lpKeyBits, m_key);
    CopyRest(m_dibCipher, m_dibPlain, n);
    m_strCipherPath.clear();
    m_cipherKey = GetFullKey();
    m_nShow = ShowImage::Cipher;
    m_host.RefreshControls();
    m_host.RedrawImage();
}

void CCipherWorkbench::DecryptImage()
{
    if (!HoldsImage(m_dibCipher) || !StreamPresent() || !m_key.IsValid())
        return;
    if (!PrepareCopy(m_dibPlain, m_dibCipher))
        return;
    const LONG n = DecryptBytes();
    DecryptPixelsTo(m_dibCipher.m_lpBits, m_dibPlain.m_lpBits, n, m_stream.m_lpKeyBits, m_key);
    CopyRest(m_dibPlain, m_dibCipher, n);
    // Another key's plain image is not the one the cipher image was made from.
    if (!CipherMadeWithKeyHeld())
        m_cipherKey.reset();
    m_nShow = ShowImage::Plain;
    m_host.RefreshControls();
    m_host.RedrawImage();
}

void CCipherWorkbench::AnalyseImages()
{
    if (!CanAnalyse())
        return;
    if (!ResizeArray(m_hHeap, m_lpMask, static_cast<std::size_t>(m_nPixels)))
    {
        m_host.ReportOutOfMemory();
        return;
    }
    m_nMaskLen = m_nPixels;
    if (!PrepareCopy(m_dibMask, m_dibCipher))
        return;
    const LONG n = BytesWithin(AnalyseBytes(), m_dibMask);
    DeriveRotationMaskOverCipher(m_dibPlain.m_lpBits, m_dibCipher.m_lpBits, n, m_lpMask,
                                 m_dibMask.m_lpBits);
    CopyRest(m_dibMask, m_dibCipher, n);
    m_nShow = ShowImage::Mask;
    m_host.RefreshControls();
    m_host.RedrawImage();
}

void CCipherWorkbench::BreakImage()
{
    if (!CanBreak())
        return;
    if (!PrepareCopy(m_dibPlain, m_dibCipher))
        return;
    const LONG n = BreakBytes();
    BreakWithMask(m_dibCipher.m_lpBits, m_lpMask, n, m_dibPlain.m_lpBits);
    CopyRest(m_dibPlain, m_dibCipher, n);
    m_nShow = ShowImage::Plain;
    m_host.RefreshControls();
    m_host.RedrawImage();
}

void CCipherWorkbench::SelectImage(ShowImage nShow)
{
    m_nShow = nShow;
}

ShowImage CCipherWorkbench::GetShow() const
{
    return m_nShow;
}

const std::string& CCipherWorkbench::GetKeyInfo() const
{
    return m_strKeyInfo;
}

CDib* CCipherWorkbench::ImageToDraw()
{
    CDib* pDib = nullptr;
    switch (m_nShow)
    {
    case ShowImage::Plain:
        pDib = &m_dibPlain;
        break;
    case ShowImage::Cipher:
        pDib = &m_dibCipher;
        break;
    case ShowImage::Mask:
        pDib = &m_dibMask;
        break;
    default:
        return nullptr;
    }
    return pDib->m_lpBuf != nullptr ? pDib : nullptr;
}

CDib& CCipherWorkbench::ImageToSave()
{
    switch (m_nShow)
    {
    case ShowImage::Plain:
        return m_dibPlain;
    case ShowImage::Cipher:
        return m_dibCipher;
    default:
        return m_dibMask;
    }
}

const std::string& CCipherWorkbench::GetImagePath() const
{
    return m_strImagePath;
}

const std::string& CCipherWorkbench::GetCipherImagePath() const
{
    return m_strCipherPath;
}

bool CCipherWorkbench::RotationAt(LONG i, BYTE& nRotation) const
{
    if (!StreamPresent() || i < 0 || i >= m_nPixels)
        return false;
    nRotation = RightRotationAt(m_stream.m_lpKeyBits, static_cast<std::size_t>(i), m_key);
    return true;
}

bool CCipherWorkbench::CipherMadeWithKeyHeld() const
{
    return m_cipherKey && *m_cipherKey == GetFullKey() && HoldsImage(m_dibCipher);
}

void CCipherWorkbench::Close()
{
    ReleaseArrays();
}

FullKey CCipherWorkbench::GetFullKey() const
{
    return {m_key, m_nArithmetic};
}

const CDib& CCipherWorkbench::GetPlainImage() const
{
    return m_dibPlain;
}

const CDib& CCipherWorkbench::GetCipherImage() const
{
    return m_dibCipher;
}

const CDib& CCipherWorkbench::GetMaskImage() const
{
    return m_dibMask;
}

CDib& CCipherWorkbench::ImageToLoad()
{
    return m_dibPlain;
}

CDib& CCipherWorkbench::CipherImageToLoad()
{
    return m_dibCipherFile;
}

LONG CCipherWorkbench::GetPixelCount() const
{
    return m_nPixels;
}

std::span<const BYTE> CCipherWorkbench::GetRotationMask() const
{
    if (m_lpMask == nullptr)
        return {};
    return {m_lpMask, static_cast<std::size_t>(std::max<LONG>(m_nMaskLen, 0))};
}

std::span<const BYTE> CCipherWorkbench::GetChaosBytes() const
{
    if (m_stream.m_lpChaos == nullptr)
        return {};
    return {m_stream.m_lpChaos,
            static_cast<std::size_t>(std::max<LONG>(m_stream.m_nChaosBytes, 0))};
}

std::span<const BYTE> CCipherWorkbench::GetKeyBits() const
{
    if (m_stream.m_lpKeyBits == nullptr)
        return {};
    return {m_stream.m_lpKeyBits, static_cast<std::size_t>(std::max<LONG>(m_nPixels, 0)) + 1};
}

bool CCipherWorkbench::CanAnalyse() const
{
    return HoldsImage(m_dibPlain) && HoldsImage(m_dibCipher) && m_lpMask != nullptr;
}

bool CCipherWorkbench::CanBreak() const
{
    return HoldsImage(m_dibCipher) && m_lpMask != nullptr;
}

LONG CCipherWorkbench::EncryptBytes() const
{
    return BytesWithin(m_nPixels, m_dibPlain);
}

LONG CCipherWorkbench::DecryptBytes() const
{
    return BytesWithin(m_nPixels, m_dibCipher);
}

LONG CCipherWorkbench::AnalyseBytes() const
{
    return BytesWithin(BytesWithin(m_nPixels, m_dibPlain), m_dibCipher);
}

LONG CCipherWorkbench::BreakBytes() const
{
    return BytesWithin(BytesWithin(std::min(m_nPixels, m_nMaskLen), m_dibCipher), m_dibPlain);
}

std::string CCipherWorkbench::FormatKeyInfo(bool bRandomKeyFormat) const
{
    return KeyInfoLine(GetFullKey(), bRandomKeyFormat);
}

bool CCipherWorkbench::StreamPresent() const
{
    return m_stream.Holds();
}

void CCipherWorkbench::ReleaseArrays()
{
    m_stream.Release();
    ReleaseArray(m_hHeap, m_lpMask);
}
