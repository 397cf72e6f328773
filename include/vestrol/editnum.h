/* The numeric core shared by the double, unsigned-long and unsigned-short
 * fields (editdoub.h, editulon.h, editusho.h). Its operations are the
 * library's own; callers hold it only as a handle, as the spins do. */
#ifndef VESTROL_EDITNUM_H
#define VESTROL_EDITNUM_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct EditNum_t EditNum_t;

UB_END_C

#endif
