// SPDX-License-Identifier: MIT
// The whole working state of the program, one operation per command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cipher/CipherKey.h"
#include "cipher/OwningChaosStream.h"
#include "cipher/WorkbenchHost.h"
#include "image/Dib.h"

// The image chosen for display and saving; any other value draws nothing.
enum class ShowImage : std::int32_t
{
    None = -1,
    Plain = 0,
    Cipher = 1,
    Mask = 2,
};

// Whether a file became the cipher image of the pair, and if not, why.
enum class CipherFileVerdict
{
    Opened,
    NoPlainImage,  // there is no plain image to pair it with
    NotLoaded,     // the file did not load; the load's outcome says why
    OtherSize,     // its width or height is not the plain image's
    OtherBitCount, // its bit count is not the plain image's
};

// What OpenCipherImage found, with the file's shape (when it loaded) for the
// hosts to word a refusal.
struct CipherFileCheck
{
    CipherFileVerdict nVerdict = CipherFileVerdict::NotLoaded;
    DibOutcome load; // the file's load (done when none was tried)
    LONG nWidth = 0;
    LONG nHeight = 0;
    WORD nBitCount = 0;
};

class CCipherWorkbench
{
public:
    LONG m_nPixels = 0;
    LONG m_nMaskLen = 0;
    CCipherKey m_key;
    ChaosArithmetic m_nArithmetic = Ieee;
    CDib m_dibPlain;
    CDib m_dibCipher;
    CDib m_dibMask;
    OwningChaosStream m_stream; // its arrays come from the workbench's heap
    LPBYTE m_lpMask = nullptr;
    std::string m_strKeyInfo; // UTF-8
    ShowImage m_nShow = ShowImage::None;

    explicit CCipherWorkbench(CWorkbenchHost& host);
    ~CCipherWorkbench();
    CCipherWorkbench(const CCipherWorkbench&) = delete;
    CCipherWorkbench& operator=(const CCipherWorkbench&) = delete;

    bool Initialize();
    // Loads the file as the plain image, which then stands with its cipher
    // copy and a key stream as long as its pixels. Returns the load's outcome
    // (its box already shown); a failed load changes nothing else.
    DibOutcome OpenImage(const std::string& strPath);
    // Turns the plain image, of any bit count, into an 8-bit grey image with
    // the grey palette (each pixel its colour's luma), which then stands as
    // an opened image would: the cipher image its copy, the key stream as
    // long as its pixels. False when there is no plain image, or it could not
    // be converted (too large at 8 bits, or out of memory): the plain image
    // then stays as it was, unless memory ran out while it was replaced.
    bool ConvertToGrey();
    // Loads a file as the cipher image of the pair and keeps the plain image,
    // as a cipher image made elsewhere with the plain image held: it must be
    // as wide, as high and of the same bit count (its palette may differ, for
    // the cipher turns pixel bytes only), so the pixel count and the key
    // stream stay. The cipher image is then shown. Otherwise the images, the
    // key stream, the mask and the image shown stay as they were.
    CipherFileCheck OpenCipherImage(const std::string& strPath);
    // Saves the image ImageToSave names; returns the save's outcome (its box
    // already shown).
    DibOutcome SaveImage(const std::string& strPath);
    void RandomKey();
    CCipherKey GetKey() const;
    void SetKey(BYTE nAlpha, BYTE nBeta, UINT nX0);
    ChaosArithmetic GetArithmetic() const;
    void SetArithmetic(ChaosArithmetic nMode);
    void EncryptImage();
    void DecryptImage();
    void AnalyseImages();
    void BreakImage();
    void SelectImage(ShowImage nShow);
    ShowImage GetShow() const;
    const std::string& GetKeyInfo() const;
    // The image to draw, or null when none is to be drawn.
    CDib* ImageToDraw();
    CDib& ImageToSave();
    void Close();
    // The file the plain image was last opened from; empty before the first.
    const std::string& GetImagePath() const;
    // The file the cipher image was opened from with OpenCipherImage; empty
    // when the workbench made it (the copy of an opened plain image, or an
    // encryption).
    const std::string& GetCipherImagePath() const;
    // The right rotation the current key gives pixel byte i, when the key
    // stream reaches that far (i below the pixel count); false otherwise.
    bool RotationAt(LONG i, BYTE& nRotation) const;
    // Whether the cipher image held is the workbench's own encryption with
    // the key held now (Alpha, Beta, x0 and arithmetic), so that the key's
    // rotations are the pair's: false for a cipher image opened from a file,
    // the copy of a new plain image, and after another key decrypted it.
    bool CipherMadeWithKeyHeld() const;

    // What the hosts ask, so that they only put the answers into words and
    // pictures.
    FullKey GetFullKey() const;
    const CDib& GetPlainImage() const;
    const CDib& GetCipherImage() const;
    const CDib& GetMaskImage() const;
    // The image that OpenImage loads the file into (the plain image).
    CDib& ImageToLoad();
    // The image that OpenCipherImage loads the file into before it becomes
    // the cipher image; it holds no image afterwards, only the load's record.
    CDib& CipherImageToLoad();
    // The pixel count: width x height of the plain image, the key bits less one.
    LONG GetPixelCount() const;
    // The rotation mask, the chaos bytes and the key bits; empty while absent.
    std::span<const BYTE> GetRotationMask() const;
    std::span<const BYTE> GetChaosBytes() const;
    std::span<const BYTE> GetKeyBits() const;
    // Whether the analysis and the break find what they need to run (they
    // may still fail for want of memory).
    bool CanAnalyse() const;
    bool CanBreak() const;
    // How many pixel bytes, from the first on, each command processes now:
    // the pixel count (for the break at most the mask's entries), cut to
    // what the images it works on hold.
    LONG EncryptBytes() const;
    LONG DecryptBytes() const;
    LONG AnalyseBytes() const;
    LONG BreakBytes() const;

private:
    // What follows a new plain image: its cipher copy, the key stream sized
    // for its pixels, the plain image shown.
    void StartWithPlain();
    // Builds the key-information line from the current key and arithmetic.
    std::string FormatKeyInfo(bool bRandomKeyFormat) const;
    // True when the chaos and key-bit arrays are both present.
    bool StreamPresent() const;
    void ReleaseArrays();

    CWorkbenchHost& m_host;
    std::string m_strImagePath;
    std::string m_strCipherPath; // see GetCipherImagePath
    // The key EncryptImage made the cipher image with, while the cipher image
    // held is that encryption (see CipherMadeWithKeyHeld).
    std::optional<FullKey> m_cipherKey;
    CDib m_dibCipherFile;     // see CipherImageToLoad
    HANDLE m_hHeap = nullptr; // the private heap of the three arrays
};
