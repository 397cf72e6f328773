/* Saturating narrowing of 64-bit intermediate results to the library's
 * 32-bit integer types: geometry is computed wide and stored narrow, and a
 * result out of range stops at the type's limit instead of wrapping. */
#ifndef VESTROL_CORE_VSTSATURA_H
#define VESTROL_CORE_VSTSATURA_H

#include <companions/ubbase.h>

#include <stdint.h>

static inline ublong vst_satura_long(int64_t valor)
{
    if (valor > (int64_t)INT32_MAX)
        return (ublong)INT32_MAX;
    if (valor < (int64_t)INT32_MIN)
        return (ublong)INT32_MIN;
    return (ublong)valor;
}

static inline ubulong vst_satura_ulong(int64_t valor)
{
    if (valor < 0)
        return 0;
    if (valor > (int64_t)UINT32_MAX)
        return (ubulong)UINT32_MAX;
    return (ubulong)valor;
}

#endif
