/* Base types shared by the companion libraries and vestrol.
 *
 * Integer widths follow Windows: the system's "unsigned long" and "long" are
 * 32 bits everywhere. On Windows they are the native types (so a host passes
 * the address of its own unsigned long); elsewhere fixed 32-bit integers. */
#ifndef COMPANIONS_UBBASE_H
#define COMPANIONS_UBBASE_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef _WIN32
typedef unsigned long ubulong;
typedef long ublong;
#else
typedef uint32_t ubulong;
typedef int32_t ublong;
#endif

/* 16-bit boolean: CIERTO (1) or FALSO (0). */
typedef unsigned short UBBOOL;
#define CIERTO ((UBBOOL)1)
#define FALSO ((UBBOOL)0)

/* Sentinels with their Windows values, independent of the host's limits.h. */
#define UB_ULONG_MAX ((ubulong)0xFFFFFFFFu)
#define UB_LONG_MAX ((ublong)0x7FFFFFFF)
#define UB_USHRT_MAX ((unsigned short)0xFFFFu)
#define UB_INT_MAX 0x7FFFFFFF

#ifdef __cplusplus
#define UB_BEGIN_C extern "C" {
#define UB_END_C }
#else
#define UB_BEGIN_C
#define UB_END_C
#endif

#if defined(_WIN32)
#  if defined(UBCOMP_BUILD)
#    define UBCOMP_API __declspec(dllexport)
#  else
#    define UBCOMP_API __declspec(dllimport)
#  endif
#else
#  define UBCOMP_API __attribute__((visibility("default")))
#endif

#endif
