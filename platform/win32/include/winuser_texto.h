/* Text helpers of USER32 (case mapping) of the Linux Win32 stand-in (included by windows.h).
 *
 * Case mapping is the same for every locale, as the system's: the simple
 * lower-case mapping of Unicode for Basic Latin, Latin-1, Latin Extended-A,
 * the Greek and Coptic capitals from U+0386, Cyrillic (with its supplement),
 * Armenian, Latin Extended Additional, Roman numerals, circled and full-width
 * Latin capitals. Capital I with dot above (U+0130) and capital sharp s
 * (U+1E9E) stay, as they do on the system. Every other character, and every
 * code unit of a surrogate pair, comes back unchanged. */
#ifndef VSTWIN32_WINUSER_TEXTO_H
#define VSTWIN32_WINUSER_TEXTO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Lower-cases the first cchLength characters of lpsz in place (a NUL among
 * them is passed over like any other character) and answers cchLength; 0 for
 * an empty buffer. */
VSTWIN32_API DWORD WINAPI CharLowerBuffW(LPWSTR lpsz, DWORD cchLength);

#ifdef __cplusplus
}
#endif

#endif
