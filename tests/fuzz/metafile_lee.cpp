// Enhanced metafile bytes from outside, read by the Win32 stand-in: a picture
// is refused or read whole (its bytes are a prefix of the input and its
// header tells their length), plays on a memory context without reading past
// a record, and every handle made is gone once deleted.
#include "fuzz_comun.h"

#include <windows.h>
#include <vstwin32.h>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo > 0xFFFFFFF)
        return 0;
    HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(tamanyo), datos);
    if (h != NULL) {
        std::vector<BYTE> bits(GetEnhMetaFileBits(h, 0, NULL));
        VSTFUZZ_CHECK(!bits.empty() && bits.size() <= tamanyo, "read " << bits.size() << " of " << tamanyo);
        GetEnhMetaFileBits(h, static_cast<UINT>(bits.size()), bits.data());
        VSTFUZZ_CHECK(std::memcmp(bits.data(), datos, bits.size()) == 0, "bytes kept are not the input's");
        ENHMETAHEADER c = {};
        VSTFUZZ_CHECK(GetEnhMetaFileHeader(h, sizeof c, &c) > 0, "no header");
        VSTFUZZ_CHECK(c.nBytes == bits.size(), "header length " << c.nBytes << " for " << bits.size());

        HDC hdc = CreateCompatibleDC(NULL);
        HBITMAP bm = CreateCompatibleBitmap(hdc, 16, 16);
        HGDIOBJ antes = SelectObject(hdc, bm);
        RECT r = {0, 0, 16, 16};
        VSTFUZZ_CHECK(PlayEnhMetaFile(hdc, h, &r), "a picture read does not play");
        VSTFUZZ_CHECK(PlayEnhMetaFile(hdc, h, NULL), "a picture read does not play unmapped");
        SelectObject(hdc, antes);
        DeleteObject(bm);
        DeleteDC(hdc);
        VSTFUZZ_CHECK(DeleteEnhMetaFile(h), "not deleted");
    }
    VSTFUZZ_CHECK(vstwin32_metafiles_vivos() == 0, "metafile handles left");
    return 0;
}
