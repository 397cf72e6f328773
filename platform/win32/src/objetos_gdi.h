// The GDI object table of the stand-in, shared by its GDI32 sources.
//
// Every pen, brush, bitmap and font lives in one process-wide table under a
// handle that is never reused. SelectObject, DeleteObject, GetObjectA/W,
// GetObjectType and GetCurrentObject dispatch on the object's kind (Windows'
// OBJ_* value), so a module that adds a kind (fonts) only registers objects
// of its own record type and describes them.
//
// Rules the table keeps, as GDI does:
// - Stock objects are made once, never deleted; DeleteObject on one succeeds
//   and does nothing.
// - DeleteObject on an object selected into a device context succeeds and
//   deletes it when the last context lets it go.
// - The table is guarded by one recursive mutex: a module function that reads
//   an object it looked up holds objgdi_mutex() for as long as it uses it.
#pragma once

#include <windows.h>

#include <mutex>

struct objgdi_t {
    explicit objgdi_t(DWORD tipo_objeto) : tipo(tipo_objeto) {}
    virtual ~objgdi_t() = default;
    objgdi_t(const objgdi_t &) = delete;
    objgdi_t &operator=(const objgdi_t &) = delete;

    // GetObjectA (ancho false) or GetObjectW (ancho true): with buffer NULL
    // the size of the full description; otherwise the bytes written (at most
    // cb, as the kind's rule says), 0 when refused.
    virtual int describe(int cb, void *buffer, bool ancho) const = 0;

    const DWORD tipo;
};

std::recursive_mutex &objgdi_mutex(void);

// Takes the object over and answers its new handle.
HGDIOBJ objgdi_registra(objgdi_t *objeto);

// As objgdi_registra, for a stock object (made once by its module).
HGDIOBJ objgdi_registra_stock(objgdi_t *objeto);

// The live object of a handle when it is of the kind asked (0: any kind);
// NULL otherwise. Objects deleted while selected stay findable until freed.
objgdi_t *objgdi_busca(HGDIOBJ h, DWORD tipo);

template <class T>
T *objgdi_busca_como(HGDIOBJ h, DWORD tipo)
{
    return static_cast<T *>(objgdi_busca(h, tipo));
}

// The font selected into a live device context (SYSTEM_FONT until another is
// selected); NULL when hdc is not a live device context.
HFONT objgdi_fuente_de_dc(HDC hdc);

// Stock fonts (OEM_FIXED_FONT .. DEFAULT_GUI_FONT) come from the fonts
// module: a new object for such an index, NULL for any other. Until a module
// defines it, a fallback answers NULL (there is then no stock font).
objgdi_t *objgdi_crea_fuente_stock(int indice);
